/*
 * Builds the about box at fixed pixel positions and opens the browser or the mail program from it.
 * The addresses are read and checked once, while the constructor initialises its members; the
 * labels and the click handlers share those copies, so what is shown is what gets opened. Opening
 * goes through the prompts object, and a false result there leads to a warning.
 */
#include "ui/unAbout.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QUrlQuery>
#include <algorithm>

#include "settings/SettingsStore.h"
#include "ui/HelpViewer.h"

const char* const TfmAbout::DefaultWebAddress = "https://quillotrope.example.org/";
const char* const TfmAbout::DefaultMailAddress = "feedback@quillotrope.example.org";

namespace {

constexpr int hcAcknowledgments = 90;

// A null store, a missing value and a blank one all give an empty string, which both address
// checks below reject in favour of the default.
QString storedText(SettingsStore* store, const char* name) {
    if (!store) return {};
    return store->readString(SettingsStore::mainKey(), QString::fromLatin1(name))
        .value_or(QString())
        .trimmed();
}

}  // namespace

QString TfmAbout::WebAddress(SettingsStore* store) {
    // Only a web page address is opened from here, never a program or a local file.
    const QString stored = storedText(store, "WebAddress");
    // Strict parsing refuses malformed text instead of repairing it. QUrl lower-cases the scheme,
    // so capitals pass, while a bare host name has no scheme and falls back to the default.
    const QUrl url(stored, QUrl::StrictMode);
    if (url.isValid() &&
        (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        return stored;
    return QString::fromLatin1(DefaultWebAddress);
}

QString TfmAbout::MailAddress(SettingsStore* store) {
    const QString stored = storedText(store, "MailAddress");
    // A plain address: no query or further recipients can ride along.
    static const QRegularExpression plain(QStringLiteral("^[^@\\s?&,;:/<>]+@[^@\\s?&,;:/<>]+$"));
    // The pattern wants exactly one @ with at least one permitted character on each side, so two
    // addresses joined by a comma fail.
    if (plain.match(stored).hasMatch()) return stored;
    return QString::fromLatin1(DefaultMailAddress);
}

QUrl TfmAbout::MailUrl(const QString& address) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Quillotrope feedback"));
    url.setQuery(query);
    return url;
}

TfmAbout::TfmAbout(SettingsStore* store, TDialogPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      FPrompts(prompts),
      FWebAddress(WebAddress(store)),
      FMailAddress(MailAddress(store)) {
    setWindowTitle(tr("About Quillotrope"));

    // Created first, so that the widgets made after it lie on top. Its width is set again once the
    // width of the box is known.
    Bevel2 = new QFrame(this);
    Bevel2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Bevel2->setGeometry(8, 8, 373, 244);

    Image2 = new QLabel(this);
    Image2->setGeometry(12, 12, 260, 81);
    Image2->setPixmap(QPixmap(QStringLiteral(":/about/Logo.png")));

    StaticText1 = new QLabel(QStringLiteral("Quillotrope 1.07c"), this);
    StaticText1->move(16, 96);
    lbWeb = new QLabel(tr("Internet: ") + FWebAddress, this);
    lbWeb->move(16, 144);
    lbMail = new QLabel(tr("E-mail: ") + FMailAddress, this);
    lbMail->move(16, 160);
    for (QLabel* label : {StaticText1, lbWeb, lbMail}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The labels need their final size here, as the column of buttons is placed from their
        // right edges below.
        label->adjustSize();
    }

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Raised);
    Bevel1->setGeometry(12, 200, 260, 2);

    btOk = new QPushButton(tr("OK"), this);
    btAcknowledgments = new QPushButton(tr("&Acknowledgments "), this);
    btWebSite = new QPushButton(tr("&Web Site"), this);
    btEmail = new QPushButton(tr("&E-mail"), this);
    btOk->setDefault(true);
    // The designed 101 by 26 buttons, wider where the desktop's font needs it; the box and
    // its frame grow with them.
    int buttonWidth = 101;
    for (QPushButton* b : {btOk, btAcknowledgments, btWebSite, btEmail})
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
    // 272 is the right end of the logo, 12 + 260. A label 300 pixels wide at x 16 has its right()
    // at 315, which gives 319 and puts the buttons at 323.
    const int textWidth =
        std::max({272, lbWeb->geometry().right() + 4, lbMail->geometry().right() + 4});
    const int buttonLeft = textWidth + 4;
    btOk->setGeometry(buttonLeft, 12, buttonWidth, 26);
    btAcknowledgments->setGeometry(buttonLeft, 102, buttonWidth, 26);
    btWebSite->setGeometry(buttonLeft, 192, buttonWidth, 26);
    btEmail->setGeometry(buttonLeft, 222, buttonWidth, 26);
    setFixedSize(buttonLeft + buttonWidth + 11, 259);
    // At the designed sizes the box is 276 + 101 + 11 = 388 wide, and the frame gets its 373 back.
    Bevel2->setGeometry(8, 8, width() - 15, 244);
    // Buttons in a dialog take Enter when focused unless this is off; now Enter reaches OK from
    // each of these three.
    for (QPushButton* b : {btAcknowledgments, btWebSite, btEmail}) b->setAutoDefault(false);
    setTabOrder(btOk, btAcknowledgments);
    setTabOrder(btAcknowledgments, btWebSite);
    setTabOrder(btWebSite, btEmail);
    btOk->setFocus();

    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btAcknowledgments, &QPushButton::clicked, this, &TfmAbout::btAcknowledgmentsClick);
    connect(btWebSite, &QPushButton::clicked, this, &TfmAbout::btWebSiteClick);
    connect(btEmail, &QPushButton::clicked, this, &TfmAbout::btEmailClick);
}

void TfmAbout::Execute(SettingsStore* store, QWidget* parent, TDialogPrompts& prompts) {
    // The box lives on the stack and exec() returns only when it is closed, so the store and the
    // prompts must outlast just this call.
    TfmAbout box(store, prompts, parent);
    box.exec();
}

void TfmAbout::btWebSiteClick() {
    if (!FPrompts.OpenUrl(QUrl(FWebAddress)))
        FPrompts.Warning(this, tr("Can't execute default browser"));
}

void TfmAbout::btEmailClick() {
    if (!FPrompts.OpenUrl(MailUrl(FMailAddress)))
        FPrompts.Warning(this, tr("Can't execute default emailer"));
}

void TfmAbout::btAcknowledgmentsClick() {
    HelpViewer::ShowTopic(hcAcknowledgments, this);
}

void TfmAbout::showEvent(QShowEvent* event) {
    // Runs at each show and centres on the whole screen, panels included. On 1920 by 1080 a box of
    // 388 by 259 goes to (959 - 193, 539 - 129) = (766, 410).
    if (QScreen* s = screen()) move(s->geometry().center() - rect().center());
    QDialog::showEvent(event);
}
