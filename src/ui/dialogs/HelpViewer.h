#pragma once

#include <QLocale>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

// The help context numbers of the pages and controls that have a help topic.
namespace HelpContext {
constexpr int Contents = 5;
constexpr int Acknowledgments = 90;
constexpr int TrayIcon = 150;
constexpr int Scheme = 160;
constexpr int SchemeFile = 170;
constexpr int Options = 180;
constexpr int Normalize = 190;
constexpr int Stereo = 200;
constexpr int DoubleClick = 210;
constexpr int PresetsNames = 220;
}  // namespace HelpContext

// The program's help: a window over the HTML topics compiled into the program, one page per
// context number (":/help/<number>.html") and a contents page (":/help/contents.html").
//
// Controls carry their help context as a property; F1 in a dialog shows the topic of the
// nearest control that has one. One viewer serves the whole program: a window of its own,
// which the dialogs (modal to the main window only) do not block. It comes up above whatever
// opened it, and stays on top while that window is kept on top.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    static void showContents(QWidget* from = nullptr);
    static void showTopic(int context, QWidget* from = nullptr);

    static void setHelpContext(QWidget* widget, int context);
    // The help context of the widget or of its nearest parent that has one; 0 when none has.
    static int helpContextOf(const QWidget* widget);

    // The page in the program's language (QLocale(), which the translation sets), else in
    // English.
    static QUrl pageUrl(const QString& page,
                        const QStringList& languages = QLocale().uiLanguages());
    static QUrl contentsUrl();
    static QUrl topicUrl(int context);

    // The viewer, if it exists.
    static HelpViewer* existing();

    QTextBrowser* browser() const { return m_browser; }

private:
    HelpViewer();
    static HelpViewer* instance();
    void showUrl(const QUrl& url, QWidget* from);
    void updateTitle();

    QTextBrowser* m_browser;
};
