/*
 * Shows help pages from the program's resources in one reusable window. showContents() and
 * showTopic() choose a URL through pageUrl() and pass it to showUrl() on the shared viewer, which
 * loads the page, follows the stay-on-top state of the asking window and comes to the front.
 * Closing the window deletes it, the shared QPointer then turns null, and the next request makes a
 * new viewer.
 */
#include "ui/dialogs/HelpViewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const char* const contextProperty = "quillotropeHelpContext";

QPointer<HelpViewer>& sharedViewer() {
    static QPointer<HelpViewer> viewer;
    return viewer;
}

// Whether the request comes from a window that is kept on top, itself or through the window
// it belongs to (the options dialog belongs to the main window).
bool keptOnTop(const QWidget* from) {
    // Each step goes from a window to the window that holds its parent, so a chain of dialogs is
    // followed up to the main window. A null widget gives false.
    for (const QWidget* w = from ? from->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return true;
    return false;
}

}  // namespace

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Quillotrope Help"));
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    auto* contents = new QPushButton(tr("&Contents"), this);
    auto* back = new QPushButton(tr("&Back"), this);
    auto* close = new QPushButton(tr("Close"), this);
    // Disabled until the browser reports that there is a page to go back to.
    back->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, [this] { m_browser->setSource(contentsUrl()); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpViewer::updateTitle);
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

QUrl HelpViewer::pageUrl(const QString& page, const QStringList& languages) {
    // A translated page would be :/help/<language>/<page>; English, the pages' own language,
    // ends the search, and the English page stands in where none is translated.
    for (const QString& language : languages) {
        const QLocale locale(language);
        if (locale.language() == QLocale::English) break;
        // For "de-AT" the folders tried are "de-AT" and then "de". With the languages "de-AT",
        // "en", "fr" the search ends at "en", so a French page is not considered.
        for (const QString& folder : {language, QLocale::languageToCode(locale.language())}) {
            const QString path = QStringLiteral("/help/%1/%2").arg(folder, page);
            // The same resource has two spellings: QFile wants ":/help/...", while the browser's
            // URL needs "qrc:/help/...".
            if (QFile::exists(QLatin1Char(':') + path)) return QUrl(QStringLiteral("qrc:") + path);
        }
    }
    return QUrl(QStringLiteral("qrc:/help/") + page);
}

QUrl HelpViewer::contentsUrl() {
    return pageUrl(QStringLiteral("contents.html"));
}

QUrl HelpViewer::topicUrl(int context) {
    return pageUrl(QStringLiteral("%1.html").arg(context));
}

void HelpViewer::setHelpContext(QWidget* widget, int context) {
    widget->setProperty(contextProperty, context);
}

int HelpViewer::helpContextOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        // A widget without the property gives 0, so zero and negative contexts count as unset and
        // the search moves on to the parent.
        const int context = widget->property(contextProperty).toInt();
        if (context > 0) return context;
    }
    return 0;
}

void HelpViewer::updateTitle() {
    // The contents page is the help itself: its title is not repeated after the name.
    const QString name = tr("Quillotrope Help");
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() || title == name ? name : name + QStringLiteral(" - ") + title);
}

HelpViewer* HelpViewer::existing() {
    return sharedViewer();
}

HelpViewer* HelpViewer::instance() {
    if (!sharedViewer()) sharedViewer() = new HelpViewer;
    return sharedViewer();
}

void HelpViewer::showUrl(const QUrl& url, QWidget* from) {
    // path() drops the "qrc:" scheme, so "qrc:/help/90.html" is looked up as ":/help/90.html". A
    // missing page gets a short notice with a link to the contents.
    if (QFile::exists(QLatin1Char(':') + url.path()))
        m_browser->setSource(url);
    else
        m_browser->setHtml(tr("<html><head><title>Topic not found</title></head><body>"
                              "<p>There is no help topic for this item.</p>"
                              "<p><a href=\"%1\">Contents</a></p></body></html>")
                               .arg(contentsUrl().toString()));
    // Needed besides the sourceChanged connection, because setHtml() does not emit that signal.
    updateTitle();
    // Below a window kept on top it could be neither seen nor raised.
    const bool onTop = keptOnTop(from);
    // Changing a window flag hides a visible window, so it is done only when the state differs,
    // and show() has to follow.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    show();
    raise();
    activateWindow();
}

void HelpViewer::showContents(QWidget* from) {
    instance()->showUrl(contentsUrl(), from);
}

void HelpViewer::showTopic(int context, QWidget* from) {
    instance()->showUrl(topicUrl(context), from);
}
