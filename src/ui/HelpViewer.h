#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

// The program's help: a window over the HTML topics compiled into the program, one page per
// context number (":/help/<number>.html") and a contents page (":/help/contents.html").
//
// Controls carry their help context as a property; F1 in a dialog shows the topic of the
// nearest control that has one. Opened from a modal dialog, the viewer belongs to that dialog
// (a modal dialog blocks every other window) and closes with it; otherwise one shared viewer
// serves the whole program.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    static void showContents(QWidget* from = nullptr);
    static void showTopic(int context, QWidget* from = nullptr);

    static void setHelpContext(QWidget* widget, int context);
    // The help context of the widget or of its nearest parent that has one; 0 when none has.
    static int HelpContext(const QWidget* widget);

    static QUrl contentsUrl();
    static QUrl topicUrl(int context);

    // The viewer that showContents/showTopic with this origin would use, if it exists.
    static HelpViewer* existing(QWidget* from = nullptr);

    QTextBrowser* browser() const { return m_browser; }

private:
    explicit HelpViewer(QWidget* owner);
    static HelpViewer* instanceFor(QWidget* from);
    void showUrl(const QUrl& url);

    QTextBrowser* m_browser;
};
