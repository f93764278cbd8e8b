/*
 * Shows a fixed-size modal box laid out by hand-computed coordinates, whose buttons open the
 * program's web page, a new mail and a help topic. The constructor reads both addresses once
 * through webAddress() and mailAddress(), which fall back to the built-in defaults when the stored
 * text fails their checks, and keeps them for the labels and the button slots. The web and mail
 * slots both go through openAddress(), which gives the URL and a failure text to the DialogPrompts
 * the box was built with.
 */
#include "ui/dialogs/AboutBox.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QUrlQuery>
#include <algorithm>

#include "settings/SettingsNames.h"
#include "settings/SettingsStore.h"
#include "ui/dialogs/HelpViewer.h"

const char* const AboutBox::defaultWebAddress = "https://quillotrope.example.org/";
const char* const AboutBox::defaultMailAddress = "feedback@quillotrope.example.org";

namespace {

// A null store, a missing value and a blank one all come out as an empty string, which the
// callers' checks then reject in favour of the default.
QString storedText(SettingsStore* store, const QString& name) {
    if (!store) return {};
    return store->readString(SettingsStore::mainKey(), name).value_or(QString()).trimmed();
}

}  // namespace

QString AboutBox::webAddress(SettingsStore* store) {
    // Only a web page address is opened from here, never a program or a local file.
    const QString stored = storedText(store, SettingsName::WebAddress);
    const QUrl url(stored, QUrl::StrictMode);
    if (url.isValid() &&
        (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        return stored;
    return QString::fromLatin1(defaultWebAddress);
}

QString AboutBox::mailAddress(SettingsStore* store) {
    const QString stored = storedText(store, SettingsName::MailAddress);
    // A plain address: no query or further recipients can ride along.
    static const QRegularExpression plain(QStringLiteral("^[^@\\s?&,;:/<>]+@[^@\\s?&,;:/<>]+$"));
    if (plain.match(stored).hasMatch()) return stored;
    return QString::fromLatin1(defaultMailAddress);
}

QUrl AboutBox::mailUrl(const QString& address) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Quillotrope feedback"));
    url.setQuery(query);
    return url;
}

AboutBox::AboutBox(SettingsStore* store, DialogPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      m_prompts(prompts),
      m_webAddress(webAddress(store)),
      m_mailAddress(mailAddress(store)) {
    setWindowTitle(tr("About Quillotrope"));
    // Modal to the window that opened it: the tray and the help stay usable.
    setWindowModality(Qt::WindowModal);

    // Created before the labels and buttons because later siblings are stacked above earlier ones;
    // made last, the frame would cover them. Its size is set again below, once the width of the
    // box is known.
    contentFrame = new QFrame(this);
    contentFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    contentFrame->setGeometry(8, 8, 373, 244);

    logoLabel = new QLabel(this);
    logoLabel->setGeometry(12, 12, 260, 81);
    logoLabel->setPixmap(QPixmap(QStringLiteral(":/about/Logo.png")));
    logoLabel->setAccessibleName(tr("Quillotrope logo"));

    versionLabel = new QLabel(QStringLiteral("Quillotrope 1.07c"), this);
    versionLabel->move(16, 96);
    //: followed by the web site's address
    webLabel = new QLabel(tr("Internet: ") + m_webAddress, this);
    webLabel->move(16, 144);
    //: followed by the mail address
    mailLabel = new QLabel(tr("E-mail: ") + m_mailAddress, this);
    mailLabel->move(16, 160);
    // The labels must have their final size here, since the width calculation below reads where
    // the address labels end.
    for (QLabel* label : {versionLabel, webLabel, mailLabel}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->adjustSize();
    }

    dividerLine = new QFrame(this);
    dividerLine->setFrameStyle(QFrame::HLine | QFrame::Raised);
    dividerLine->setGeometry(12, 200, 260, 2);

    okButton = new QPushButton(tr("OK"), this);
    acknowledgmentsButton = new QPushButton(tr("&Acknowledgments "), this);
    webSiteButton = new QPushButton(tr("&Web Site"), this);
    emailButton = new QPushButton(tr("&E-mail"), this);
    okButton->setDefault(true);
    // The designed 101 by 26 buttons, wider where the desktop's font needs it; the box and
    // its frame grow with them.
    int buttonWidth = 101;
    for (QPushButton* b : {okButton, acknowledgmentsButton, webSiteButton, emailButton})
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
    // With short addresses and 101 pixel buttons, textWidth is 272, the buttons start at 276, the
    // box is 276 + 101 + 11 = 388 wide and the frame 373. If the web label's right edge is 299,
    // textWidth becomes 303, the buttons start at 307 and the box is 419 wide.
    const int textWidth =
        std::max({272, webLabel->geometry().right() + 4, mailLabel->geometry().right() + 4});
    const int buttonLeft = textWidth + 4;
    okButton->setGeometry(buttonLeft, 12, buttonWidth, 26);
    acknowledgmentsButton->setGeometry(buttonLeft, 102, buttonWidth, 26);
    webSiteButton->setGeometry(buttonLeft, 192, buttonWidth, 26);
    emailButton->setGeometry(buttonLeft, 222, buttonWidth, 26);
    setFixedSize(buttonLeft + buttonWidth + 11, 259);
    contentFrame->setGeometry(8, 8, width() - 15, 244);
    // Push buttons in a dialog are auto-default unless told otherwise; with that off, moving the
    // focus to one of these does not take the default role from OK.
    for (QPushButton* b : {acknowledgmentsButton, webSiteButton, emailButton})
        b->setAutoDefault(false);
    setTabOrder(okButton, acknowledgmentsButton);
    setTabOrder(acknowledgmentsButton, webSiteButton);
    setTabOrder(webSiteButton, emailButton);
    okButton->setFocus();

    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(acknowledgmentsButton, &QPushButton::clicked, this,
            &AboutBox::onAcknowledgmentsClicked);
    connect(webSiteButton, &QPushButton::clicked, this, &AboutBox::onWebSiteClicked);
    connect(emailButton, &QPushButton::clicked, this, &AboutBox::onEmailClicked);
}

void AboutBox::execute(SettingsStore* store, QWidget* parent, DialogPrompts& prompts) {
    AboutBox box(store, prompts, parent);
    box.exec();
}

void AboutBox::onWebSiteClicked() {
    openAddress(QUrl(m_webAddress), tr("Can't execute default browser"));
}

void AboutBox::onEmailClicked() {
    openAddress(mailUrl(m_mailAddress), tr("Can't execute default emailer"));
}

void AboutBox::openAddress(const QUrl& url, const QString& failure) {
    // An opener that fails late may find the box closed: the warning then stands alone.
    DialogPrompts& prompts = m_prompts;
    // The callback holds the prompts object directly, because m_prompts could not be reached
    // through a destroyed box. The QPointer becomes null when the box goes, and the text is
    // copied. The prompts object itself has to outlive a pending callback.
    m_prompts.openUrl(url, [&prompts, box = QPointer<AboutBox>(this), failure] {
        prompts.warning(box, failure);
    });
}

void AboutBox::onAcknowledgmentsClicked() {
    // The viewer is a window of its own, so it can stay open after this box closes. Passing the
    // box lets the viewer follow the stay-on-top state of the windows behind it.
    HelpViewer::showTopic(HelpContext::Acknowledgments, this);
}

void AboutBox::showEvent(QShowEvent* event) {
    // Subtracting the box's own centre turns the screen's centre into a top-left corner: on a 1920
    // by 1080 screen at the origin, a 388 by 259 box goes to 959 - 193 = 766, 539 - 129 = 410.
    if (QScreen* s = screen()) move(s->geometry().center() - rect().center());
    QDialog::showEvent(event);
}
