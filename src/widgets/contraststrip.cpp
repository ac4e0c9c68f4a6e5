// SPDX-License-Identifier: MIT
#include "widgets/contraststrip.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

#include "look/painting.h"
#include "look/look.h"
#include "widgets/announcer.h"

namespace tintora {

namespace {

constexpr int kMargin = 6;
constexpr int kLine = 13;        // one line of the screens' font
constexpr int kSampleWidth = 44;
constexpr int kGraphicsX = 110;  // where the verdict for graphics stands, after the widest figure

QPushButton* FixButton(QWidget* strip, const char* name, const QString& text, const QString& accessibleName) {
  auto* button = new QPushButton(text, strip);
  button->setObjectName(QLatin1String(name));
  // Reached with its mnemonic, never with Tab: the screens' tab orders stay as they are.
  button->setFocusPolicy(Qt::NoFocus);
  button->setAccessibleName(accessibleName);
  button->hide();
  return button;
}

QString CodeText(const std::optional<Rgb>& colour) {
  return colour ? QString::fromStdString(colour->code()) : QString();
}

}  // namespace

ContrastStrip::ContrastStrip(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("contrastStrip"));
  setGeometry(ToQRect(contrast::kStrip));
  setFocusPolicy(Qt::NoFocus);
  // The strip paints all of itself, so that redrawing it at every change of
  // the pair does not repaint the screen's own drawing beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  fixText_ = FixButton(this, "buFixText", QStringLiteral("Fix &text"), QStringLiteral("Fix text"));
  fixBackground_ =
      FixButton(this, "buFixBackground", QStringLiteral("Fix &background"), QStringLiteral("Fix background"));
  // The colour is copied first: taking it changes the pair, and with it the
  // report, while the signal is still being delivered.
  connect(fixText_, &QPushButton::clicked, this, [this] {
    if (!pairReport_.fixText) return;
    const Rgb fix = *pairReport_.fixText;
    const OneAnnouncement one;
    Announce(this, QStringLiteral("Foreground fixed to %1").arg(QString::fromStdString(fix.code())));
    emit textFixed(fix);
  });
  connect(fixBackground_, &QPushButton::clicked, this, [this] {
    if (!pairReport_.fixBackground) return;
    const Rgb fix = *pairReport_.fixBackground;
    const OneAnnouncement one;
    Announce(this, QStringLiteral("Background fixed to %1").arg(QString::fromStdString(fix.code())));
    emit backgroundFixed(fix);
  });
  placeButtons();
}

void ContrastStrip::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) placeButtons();
}

QRect ContrastStrip::codeArea(const QPushButton* button) const {
  const QRect b = button->geometry();
  return QRect(b.right() + 4, 0, codeWidth_, height());
}

void ContrastStrip::placeButtons() {
  // Right to left: the background's fix and its code, then the text's.
  const QFontMetrics metrics(font());
  codeWidth_ = metrics.horizontalAdvance(QStringLiteral("DDDDDD")) + 2;
  figureX_ = kMargin + metrics.horizontalAdvance(QStringLiteral("Contrast "));
  const int height = kLine * 2 - 4;
  int right = width() - kMargin;
  for (QPushButton* b : {fixBackground_, fixText_}) {
    right -= codeWidth_ + 4;
    const int w = metrics.horizontalAdvance(b->text().remove(QLatin1Char('&'))) + 16;
    b->setGeometry(right - w, (this->height() - height) / 2, w, height);
    right -= w + 8;
  }
}

void ContrastStrip::showPair(const Rgb& fore, const Rgb& back) {
  if (shown_ && pair_ && fore == fore_ && back == back_) return;
  const bool wasShown = shown_ && pair_;
  contrast::PairReport report = contrast::ReportPair(fore, back);
  // While a bar is dragged mostly the figure and the proposed codes change:
  // only they are drawn again then.
  const bool sameVerdicts = shown_ && pair_ && report.graphicsText == pairReport_.graphicsText &&
                            report.verdictLine == pairReport_.verdictLine;
  const bool sameFixes = report.fixText == pairReport_.fixText && report.fixBackground == pairReport_.fixBackground;
  const bool sameFigure = report.ratioText == pairReport_.ratioText;
  shown_ = true;
  pair_ = true;
  fore_ = fore;
  back_ = back;
  pairReport_ = std::move(report);
  setAccessibleName(QString::fromStdString(pairReport_.sentence));
  const bool fails = pairReport_.fixText.has_value();
  if (!sameFixes) {
    fixText_->setAccessibleDescription(QStringLiteral("Makes the foreground %1").arg(CodeText(pairReport_.fixText)));
    fixBackground_->setAccessibleDescription(
        QStringLiteral("Makes the background %1").arg(CodeText(pairReport_.fixBackground)));
  }
  if (!sameVerdicts) {
    // A new verdict is spoken once, as the sentence the strip's name reads
    // (the ratio, every verdict and the fixes offered); not at the first
    // showing, whose sentence the name already carries.
    if (wasShown) AnnounceState(this, accessibleName());
    fixText_->setVisible(fails);
    fixBackground_->setVisible(fails);
    repaint();
    return;
  }
  // A verdict said already within the same act says where the act ended.
  if (!sameFigure || !sameFixes) RestateIfGathered(this, accessibleName());
  QRegion changed;
  if (!sameFigure) changed += QRect(figureX_, 0, kGraphicsX - 1 - figureX_, kLine);
  if (!sameFixes) changed += codeArea(fixText_) | codeArea(fixBackground_);
  if (!changed.isEmpty()) repaint(changed);
}

void ContrastStrip::showBackground(const Rgb& colour) {
  const bool wasShown = shown_ && !pair_;
  const contrast::SingleReport before = singleReport_;
  shown_ = true;
  pair_ = false;
  colour_ = colour;
  singleReport_ = contrast::ReportBackground(colour);
  fixText_->hide();
  fixBackground_->hide();
  setAccessibleName(QString::fromStdString(singleReport_.sentence));
  if (wasShown && (singleReport_.black.passesAA != before.black.passesAA ||
                   singleReport_.white.passesAA != before.white.passesAA))
    AnnounceState(this, QString::fromStdString(singleReport_.sentence));
  repaint();
}



void ContrastStrip::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.fillRect(event->rect(), DesktopColour());
  p.setFont(font());
  if (pair_) {
    // Only what lies in the area asked for is laid out and drawn: while a bar
    // is dragged that is the figure alone.
    const QRegion& asked = event->region();
    const auto text = [&](const QRect& area, const std::string& line) {
      if (asked.intersects(area)) DrawTextAt(p, area.left(), area.top(), QString::fromStdString(line), Qt::black);
    };
    text(QRect(kMargin, 0, figureX_ - kMargin, kLine), "Contrast");
    text(QRect(figureX_, 0, kGraphicsX - figureX_, kLine), pairReport_.ratioText);
    text(QRect(kGraphicsX, 0, width() - kGraphicsX, kLine), pairReport_.graphicsText);
    text(QRect(kMargin, kLine, width() - kMargin, kLine), pairReport_.verdictLine);
    if (pairReport_.fixText) {
      const int y = (height() - kLine) / 2;
      for (const auto& [button, code] : {std::pair{fixText_, &pairReport_.fixText},
                                         std::pair{fixBackground_, &pairReport_.fixBackground}}) {
        const QRect area = codeArea(button);
        if (asked.intersects(area)) DrawTextAt(p, area.left(), y, CodeText(*code), Qt::black);
      }
    }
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
    x = sample.right + 6 + QFontMetrics(font()).horizontalAdvance(line) + 24;
  }
}

}  // namespace tintora
