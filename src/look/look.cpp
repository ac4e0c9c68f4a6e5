// SPDX-License-Identifier: MIT
#include "look/look.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QResource>
#include <QStyleFactory>
#include <QToolTip>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

namespace tintora {

QColor DesktopColour() {
  // A light sky blue: black window text reads well on it, and so do the
  // navy, red, green and blue texts that the screens draw on it.
  return QColor(0xA6, 0xCA, 0xF0);
}

namespace {

// Adds a font built into the program. The fonts are stored uncompressed and
// handed over where they lie in the program's image: no copy is made, and
// only the parts of a font that are drawn are ever read into memory.
void AddBuiltInFont(const char* file) {
  const QResource resource(QString::fromLatin1(file));
  const bool inPlace = resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression;
  const int id = inPlace ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                               reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size())))
                         : QFontDatabase::addApplicationFont(QString::fromLatin1(file));
  if (id < 0) qWarning("tintora: cannot load %s", file);
  if (!inPlace) return;
  // Adding the font read its tables to learn what it holds, and the pages
  // read stay in the program's memory. They are the program's own, unchanged
  // and still in the system's file cache: let go of them, and drawing maps
  // again only the pages of the letters it draws.
  const auto page = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<quintptr>(resource.data());
  const quintptr from = (start + page - 1) / page * page;
  const quintptr to = (start + static_cast<quintptr>(resource.size())) / page * page;
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

// The fonts the windows are laid out for, added once, before any window is made.
// The title's serif font is drawn from the system's copy wherever there is
// one, even with the built-in one added: that one is added only where the
// system has none, which saves scanning it.
void AddBuiltInFonts() {
  static const bool added = [] {
    AddBuiltInFont(":/fonts/LiberationSans-Regular.ttf");
    if (!QFontDatabase::families().contains(QStringLiteral("Liberation Serif")))
      AddBuiltInFont(":/fonts/LiberationSerif-Regular.ttf");
    return true;
  }();
  (void)added;
}

// Drawn the same way whatever the system's font settings say: grey
// antialiasing, the font's own shapes without hinting, and the marks the
// Liberation fonts lack (check mark, cross) from the built-in DejaVu Sans.
// Every property counts as set, so that none is taken over from the
// desktop's font (its weight, say) when the font is given to a window.
void Settle(QFont& font) {
  font.setFamilies({font.family(), QStringLiteral("DejaVu Sans")});
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  font.setResolveMask(QFont::AllPropertiesResolved);
}

// The focus ring of the controls Fusion draws: a very dark navy where
// Fusion puts the control's one-pixel outline, two pixels wide and inside the
// control, so that nothing changes size or place. Fusion marks the focus only
// by turning the outline a lighter blue, which stands out from the unfocused
// outline by 1.63:1 on the desktop colour; this one stands out from it by
// 5.3:1 there and 7.6:1 on a panel, and from the desktop colour (10.3:1), the
// button face (15.3:1) and Fusion's blue outline of a default button (3.26:1).
const QColor kFocusRing(0x00, 0x1A, 0x33);

bool ShowsFocus(const QStyleOption* option) {
  const QStyle::State s = option->state;
  return (s & QStyle::State_HasFocus) && (s & QStyle::State_KeyboardFocusChange) && (s & QStyle::State_Enabled);
}

// Draws the ring over the outline that lies along the edges of `outline`.
void DrawFocusRing(QPainter* painter, const QRect& outline, qreal radius) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(QPen(kFocusRing, 2));
  painter->setBrush(Qt::NoBrush);
  painter->drawRoundedRect(QRectF(outline).adjusted(1, 1, -1, -1), radius, radius);
  painter->restore();
}

// Fusion with the program's own rules: a click on a scroll bar's track steps
// by 1 with the left button and the middle button does nothing (Fusion would
// jump the bar to the point); push buttons, line edits, check boxes, combo
// boxes and spin boxes draw the focus ring above.
class ProgramStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_ScrollBar_MiddleClickAbsolutePosition) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (!ShowsFocus(option)) return;
    switch (element) {
      // Push buttons, and the face of a combo box that is not editable.
      case PE_PanelButtonCommand:
      case PE_FrameLineEdit:
        DrawFocusRing(painter, option->rect, 2);
        break;
      case PE_IndicatorCheckBox:
        DrawFocusRing(painter, option->rect, 1);
        break;
      default:
        break;
    }
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // Fusion draws a spin box's outline a pixel inside its top and bottom.
    if (control == CC_SpinBox && ShowsFocus(option)) DrawFocusRing(painter, option->rect.adjusted(0, 1, 0, -1), 2);
  }
};
}  // namespace

QFont ScreenFont() {
  AddBuiltInFonts();
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  // Narrowed by 5 per cent, Liberation Sans at 11 pixels takes the widths the
  // windows were laid out for: "Foreground" 54 pixels, "Decimal" 38, "Nearest" 37.
  font.setStretch(95);
  Settle(font);
  return font;
}

QFont TitleFont() {
  AddBuiltInFonts();
  const QString designed = QStringLiteral("RossonSSK");
  QFont font(QFontDatabase::families().contains(designed) ? designed : QStringLiteral("Liberation Serif"));
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(48);
  Settle(font);
  return font;
}

void AddFallbackFont() {
  static const bool added = [] {
    AddBuiltInFonts();
    AddBuiltInFont(":/fonts/DejaVuSans.ttf");
    return true;
  }();
  (void)added;
}

QFont OwnTextFont(QFont font) {
  font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
  return font;
}

QPalette ScreenPalette() {
  // Fusion's own light colours, whatever the desktop's theme or dark mode says.
  static const QPalette palette = [] {
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    QPalette p = fusion ? fusion->standardPalette() : QPalette(Qt::lightGray);
    delete fusion;
    p.setColor(QPalette::Window, DesktopColour());
    return p;
  }();
  return palette;
}

namespace {

// Menus and the program's own dialogs are windows of their own, which take
// the application's font and colours (and so a desktop theme's, class by
// class) rather than their parent's: before each is first shown, it takes
// those of the window it belongs to, where that window set its own. The
// colour dialog and the file dialog stay the desktop's.
class OwnLookInPopups final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Polish || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow() || !w->parentWidget() || !(qobject_cast<QMenu*>(w) || qobject_cast<QDialog*>(w)) ||
        qobject_cast<QColorDialog*>(w) || qobject_cast<QFileDialog*>(w))
      return false;
    const QWidget* owner = w->parentWidget()->window();
    if (owner->testAttribute(Qt::WA_SetFont) && !w->testAttribute(Qt::WA_SetFont)) w->setFont(owner->font());
    if (owner->testAttribute(Qt::WA_SetPalette) && !w->testAttribute(Qt::WA_SetPalette))
      w->setPalette(owner->palette());
    return false;
  }
};

}  // namespace

void ApplyLook(QApplication& app) {
  static OwnLookInPopups* popups = nullptr;
  if (!popups) {
    popups = new OwnLookInPopups(&app);
    app.installEventFilter(popups);
  }
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(new ProgramStyle(fusion));
  QApplication::setFont(ScreenFont());
  QApplication::setPalette(ScreenPalette());
  QToolTip::setFont(ScreenFont());
  QToolTip::setPalette(ScreenPalette());
}

void SetUpScreenWindow(QWidget* window, const QString& caption, const QFont& font) {
  if (!(font.styleStrategy() & QFont::NoFontMerging)) AddFallbackFont();
  window->setWindowTitle(caption);
  // Set on the window itself, the palette and font hold for all its controls
  // even when the desktop's theme changes the application's afterwards.
  window->setPalette(ScreenPalette());
  window->setFont(font);
  // The screens are laid out left to right, pixel by pixel, whatever the
  // language or -reverse: no control mirrors and no caption's digits move.
  window->setLayoutDirection(Qt::LeftToRight);
  window->setAutoFillBackground(true);
  window->resize(kClientWidth, kClientHeight);
  window->move(5, 0);
}

void AutoSizeLabel(QLabel* label) {
  if (label->wordWrap())
    label->resize(label->width(), label->heightForWidth(label->width()));
  else
    label->resize(label->sizeHint());
}

void SetUpPanels(QWidget* window) {
  for (QLabel* label : window->findChildren<QLabel*>()) AutoSizeLabel(label);
  for (QFrame* panel : window->findChildren<QFrame*>()) {
    if (panel->frameShape() != QFrame::Panel || qobject_cast<QLabel*>(panel)) continue;
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    panel->setPalette(palette);
  }
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

}  // namespace tintora
