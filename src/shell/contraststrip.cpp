/*
 * Shows how well colours contrast, either for a foreground and background pair or for black and
 * white text on a single colour. showPair and showBackground each store a report, set the mode in
 * pair_ and repaint; paintEvent then draws from the stored report alone. A failing pair also
 * brings up two buttons that offer a replacement colour. Pressing one only emits a signal with
 * that colour, so the owner must take it and call showPair again.
 */
#include "shell/contraststrip.h"

#include <QPainter>
#include <QPushButton>

#include "shell/painting.h"

namespace tintora {

namespace {

constexpr int kMargin = 6;
constexpr int kLine = 13;  // one line of the screens' font
constexpr int kSampleWidth = 44;

// The strip owns the button as its parent. It starts hidden, until showPair finds a failing pair.
QPushButton* FixButton(QWidget* strip, const char* name, const QString& accessibleName) {
  auto* button = new QPushButton(strip);
  button->setObjectName(QLatin1String(name));
  // Reached with its mnemonic, never with Tab: the screens' tab orders stay as they are.
  button->setFocusPolicy(Qt::NoFocus);
  button->setAccessibleName(accessibleName);
  button->hide();
  return button;
}

}  // namespace

ContrastStrip::ContrastStrip(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("contrastStrip"));
  setGeometry(ToQRect(contrast::kStrip));
  setFocusPolicy(Qt::NoFocus);
  fixText_ = FixButton(this, "buFixText", QStringLiteral("Fix text"));
  fixBackground_ = FixButton(this, "buFixBackground", QStringLiteral("Fix background"));
  // The colour is copied first: taking it changes the pair, and with it the
  // report, while the signal is still being delivered.
  connect(fixText_, &QPushButton::clicked, this, [this] {
    if (!pairReport_.fixText) return;
    const Rgb fix = *pairReport_.fixText;
    emit textFixed(fix);
  });
  connect(fixBackground_, &QPushButton::clicked, this, [this] {
    if (!pairReport_.fixBackground) return;
    const Rgb fix = *pairReport_.fixBackground;
    emit backgroundFixed(fix);
  });
}

void ContrastStrip::showPair(const Rgb& fore, const Rgb& back) {
  pair_ = true;
  pairReport_ = contrast::ReportPair(fore, back);
  // One flag stands for both fixes: the background's is read below without a test of its own, so
  // ReportPair has to supply both or neither.
  const bool fails = pairReport_.fixText.has_value();
  if (fails) {
    // The ampersand makes T the mnemonic, the button's way in from the keyboard as it takes no
    // focus.
    fixText_->setText(QStringLiteral("Fix &text: %1").arg(QString::fromStdString(pairReport_.fixText->code())));
    fixBackground_->setText(
        QStringLiteral("Fix &background: %1").arg(QString::fromStdString(pairReport_.fixBackground->code())));
    fixText_->setAccessibleDescription(
        QStringLiteral("Makes the foreground %1").arg(QString::fromStdString(pairReport_.fixText->code())));
    fixBackground_->setAccessibleDescription(
        QStringLiteral("Makes the background %1").arg(QString::fromStdString(pairReport_.fixBackground->code())));
    // Needs the new texts, which set the widths, and runs before the buttons are shown so that
    // they appear in place.
    placeButtons();
  }
  fixText_->setVisible(fails);
  fixBackground_->setVisible(fails);
  setAccessibleName(QString::fromStdString(pairReport_.sentence));
  repaint();
}

// The old pair report stays stored, but with pair_ false and the buttons hidden nothing shows it.
void ContrastStrip::showBackground(const Rgb& colour) {
  pair_ = false;
  colour_ = colour;
  singleReport_ = contrast::ReportBackground(colour);
  fixText_->hide();
  fixBackground_->hide();
  setAccessibleName(QString::fromStdString(singleReport_.sentence));
  repaint();
}

// Works from the right edge leftwards, background button first. With a strip 300 wide and texts of
// 100, each button is 116 wide: the background's starts at 178, the text's at 58, leaving a gap of
// 4.
void ContrastStrip::placeButtons() {
  const QFontMetrics metrics(font());
  const int height = kLine * 2 - 4;
  int right = width() - kMargin;
  for (QPushButton* b : {fixBackground_, fixText_}) {
    // The mnemonic's ampersand is not drawn, so it is left out of the measured width; text()
    // returns a copy, so the button keeps it.
    const int w = metrics.horizontalAdvance(b->text().remove(QLatin1Char('&'))) + 16;
    b->setGeometry(right - w, (this->height() - height) / 2, w, height);
    right -= w + 4;
  }
}

void ContrastStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  if (pair_) {
    DrawTextAt(p, kMargin, 0, QString::fromStdString(pairReport_.ratioLine), Qt::black);
    DrawTextAt(p, kMargin, kLine, QString::fromStdString(pairReport_.verdictLine), Qt::black);
    return;
  }
  // Black and white text, each on a sample of the colour, with its verdict.
  int x = kMargin;
  for (const auto& [text, report] : {std::pair{kBlack, &singleReport_.black}, {kWhite, &singleReport_.white}}) {
    const Rect sample{x, 3, x + kSampleWidth, height() - 3};
    DrawOutlinedRect(p, sample, Qt::black, ToQColor(colour_));
    const QString word = text == kBlack ? QStringLiteral("Black") : QStringLiteral("White");
    const int wordWidth = QFontMetrics(font()).horizontalAdvance(word);
    DrawTextAt(p, x + (kSampleWidth - wordWidth) / 2, (height() - kLine) / 2, word, ToQColor(text));
    const QString line = QString::fromStdString(report->line);
    DrawTextAt(p, sample.right + 6, (height() - kLine) / 2, line, Qt::black);
    // The second sample starts after the first verdict, however long. From x = 6 the sample ends
    // at 50 and the verdict starts at 56; if that is 60 wide, the next x is 140.
    x = sample.right + 6 + QFontMetrics(font()).horizontalAdvance(line) + 24;
  }
}

}  // namespace tintora
