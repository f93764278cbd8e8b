/*
 * Shows help pages from the program's resources in a browser window and decides which window
 * serves a request. A request first looks for a viewer that fits its origin, creates one if there
 * is none, then loads the page and brings the window to the front. Viewers delete themselves on
 * close, so they are looked up anew for each request. Widgets are tied to topics by a dynamic
 * property that is searched upwards through their parents.
 */
#include "ui/HelpViewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const char* const contextProperty = "quillotropeHelpContext";

// The guarded pointer turns null when the closed viewer is deleted, so the next request creates a
// new one instead of using a dead window.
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

// Qt::Window makes it a window of its own even with an owner, while the owner still destroys it as
// its child.
HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Quillotrope Help"));
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    auto* contents = new QPushButton(tr("&Contents"), this);
    auto* back = new QPushButton(tr("&Back"), this);
    auto* close = new QPushButton(tr("Close"), this);
    // There is no history yet; the browser's backwardAvailable signal switches the button from
    // here on.
    back->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, [this] { m_browser->setSource(contentsUrl()); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? tr("Quillotrope Help")
                                       : tr("Quillotrope Help - %1").arg(title));
    });
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    resize(520, 440);
}

QUrl HelpViewer::contentsUrl() {
    return QUrl(QStringLiteral("qrc:/help/contents.html"));
}

QUrl HelpViewer::topicUrl(int context) {
    return QUrl(QStringLiteral("qrc:/help/%1.html").arg(context));
}

void HelpViewer::setHelpContext(QWidget* widget, int context) {
    // The widget must not be null. Storing 0 or less has the same effect as storing nothing, since
    // HelpContext skips such values.
    widget->setProperty(contextProperty, context);
}

int HelpViewer::HelpContext(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        // A missing property reads as 0, so the search goes on to the parent.
        const int context = widget->property(contextProperty).toInt();
        if (context > 0) return context;
    }
    return 0;
}

HelpViewer* HelpViewer::existing(QWidget* from) {
    if (QWidget* owner = modalOwner(from))
        return owner->findChild<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly);
    return sharedViewer();
}

HelpViewer* HelpViewer::instanceFor(QWidget* from) {
    if (HelpViewer* viewer = existing(from)) return viewer;
    QWidget* owner = modalOwner(from);
    auto* viewer = new HelpViewer(owner);
    // Only a viewer without an owner is recorded; one that belongs to a dialog is found again
    // through its parent.
    if (!owner) sharedViewer() = viewer;
    return viewer;
}

void HelpViewer::showUrl(const QUrl& url) {
    // The leading colon turns the URL path into a resource path: qrc:/help/12.html is checked as
    // ":/help/12.html". A topic without a page gets a short built-in page that links to the
    // contents.
    if (QFile::exists(QLatin1Char(':') + url.path()))
        m_browser->setSource(url);
    else
        m_browser->setHtml(tr("<html><head><title>Topic not found</title></head><body>"
                              "<p>There is no help topic for this item.</p>"
                              "<p><a href=\"%1\">Contents</a></p></body></html>")
                               .arg(contentsUrl().toString()));
    show();
    // show() alone would leave a viewer that is already open behind other windows.
    raise();
    activateWindow();
}

void HelpViewer::showContents(QWidget* from) {
    instanceFor(from)->showUrl(contentsUrl());
}

void HelpViewer::showTopic(int context, QWidget* from) {
    instanceFor(from)->showUrl(topicUrl(context));
}
