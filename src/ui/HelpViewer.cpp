#include "ui/HelpViewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const char* const ContextProperty = "quillotropeHelpContext";

QPointer<HelpViewer>& sharedViewer() {
    static QPointer<HelpViewer> viewer;
    return viewer;
}

// The modal window the request comes from, if any: the viewer must be its child to be usable.
QWidget* modalOwner(QWidget* from) {
    QWidget* window = from ? from->window() : nullptr;
    if (window && window->isModal()) return window;
    return nullptr;
}

}  // namespace

HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Quillotrope Help"));
    FBrowser = new QTextBrowser(this);
    FBrowser->setOpenExternalLinks(true);
    auto* contents = new QPushButton(tr("&Contents"), this);
    auto* back = new QPushButton(tr("&Back"), this);
    auto* close = new QPushButton(tr("Close"), this);
    back->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, [this] { FBrowser->setSource(ContentsUrl()); });
    connect(back, &QPushButton::clicked, FBrowser, &QTextBrowser::backward);
    connect(FBrowser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(FBrowser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = FBrowser->documentTitle();
        setWindowTitle(title.isEmpty() ? tr("Quillotrope Help")
                                       : tr("Quillotrope Help - %1").arg(title));
    });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(FBrowser);
    resize(520, 440);
}

QUrl HelpViewer::ContentsUrl() {
    return QUrl(QStringLiteral("qrc:/help/contents.html"));
}

QUrl HelpViewer::TopicUrl(int context) {
    return QUrl(QStringLiteral("qrc:/help/%1.html").arg(context));
}

void HelpViewer::SetHelpContext(QWidget* widget, int context) {
    widget->setProperty(ContextProperty, context);
}

int HelpViewer::HelpContext(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const int context = widget->property(ContextProperty).toInt();
        if (context > 0) return context;
    }
    return 0;
}

HelpViewer* HelpViewer::Existing(QWidget* from) {
    if (QWidget* owner = modalOwner(from))
        return owner->findChild<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly);
    return sharedViewer();
}

HelpViewer* HelpViewer::For(QWidget* from) {
    if (HelpViewer* viewer = Existing(from)) return viewer;
    QWidget* owner = modalOwner(from);
    auto* viewer = new HelpViewer(owner);
    if (!owner) sharedViewer() = viewer;
    return viewer;
}

void HelpViewer::Show(const QUrl& url) {
    if (QFile::exists(QLatin1Char(':') + url.path()))
        FBrowser->setSource(url);
    else
        FBrowser->setHtml(tr("<html><head><title>Topic not found</title></head><body>"
                             "<p>There is no help topic for this item.</p>"
                             "<p><a href=\"%1\">Contents</a></p></body></html>")
                              .arg(ContentsUrl().toString()));
    show();
    raise();
    activateWindow();
}

void HelpViewer::ShowContents(QWidget* from) {
    For(from)->Show(ContentsUrl());
}

void HelpViewer::ShowTopic(int context, QWidget* from) {
    For(from)->Show(TopicUrl(context));
}
