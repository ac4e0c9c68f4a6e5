// SPDX-License-Identifier: MIT
#include "screens/All/All.h"

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QValidator>

#include "core/all/allpaint.h"
#include "widgets/accessiblepanel.h"
#include "widgets/announcer.h"
#include "widgets/contraststrip.h"
#include "widgets/focusmark.h"
#include "widgets/csscopy.h"
#include "widgets/pairscreen.h"
#include "widgets/gridpanel.h"
#include "widgets/quitbutton.h"
#include "look/painting.h"
#include "eyedropper/screenpicker.h"
#include "ui_All.h"

namespace tintora {

using all::Box;
using all::Channel;
using all::Side;

namespace {

// Turns every letter into upper case as it is typed or pasted, one character
// for one: a character with no single upper-case letter ("ß", the ligature
// "ﬀ") stays as it is, and so fails the entry. Filters nothing.
class UpperCaseValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    for (qsizetype i = 0; i < input.size(); ++i) {
      const QChar c = input.at(i);
      if (c.isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate()) {
        const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, input.at(i + 1)));
        if (QChar::requiresSurrogates(upper)) {
          input[i] = QChar(QChar::highSurrogate(upper));
          input[i + 1] = QChar(QChar::lowSurrogate(upper));
        }
        ++i;
      } else {
        input[i] = c.toUpper();
      }
    }
    return Acceptable;
  }
};

std::size_t BarIndex(Side s, Channel c) { return static_cast<std::size_t>(s) * 3 + static_cast<std::size_t>(c); }

}  // namespace

Tfo2all::Tfo2all(all::AllState& state, Shell& shell)
    : ScreenWindow(shell), ui_(std::make_unique<Ui::Tfo2all>()), state_(state), logic_(state, *this, *shell.beeper) {
  ui_->setupUi(this);
  setUpWindow(ui_->sc2ForeRed);
  // Each side's panel is a group named by its caption.
  NamePanel(ui_->pa2fore, ui_->la2fore->text());
  NamePanel(ui_->pa2back, ui_->la2back->text());

  bars_ = {ui_->sc2ForeRed, ui_->sc2ForeGreen, ui_->sc2ForeBlue, ui_->sc2BackRed, ui_->sc2BackGreen, ui_->sc2BackBlue};
  boxes_ = {ui_->ed2ForeRedDecimal,  ui_->ed2ForeRedHex,       ui_->ed2ForeGreenDecimal, ui_->ed2ForeGreenHex,
            ui_->ed2ForeBlueDecimal, ui_->ed2ForeBlueHex,      ui_->ed2ForeHexValue,     ui_->ed2BackRedDecimal,
            ui_->ed2BackRedHex,      ui_->ed2BackGreenDecimal, ui_->ed2BackGreenHex,     ui_->ed2BackBlueDecimal,
            ui_->ed2BackBlueHex,     ui_->ed2BackHexValue};

  for (Side s : all::kSides)
    for (Channel c : all::kChannels) {
      QScrollBar* b = bar(s, c);
      // The scroll bar announces every change of its position at once, inside
      // setValue, and only when the position really changes: exactly what the
      // channel change operation relies on.
      connect(b, &QScrollBar::valueChanged, this, [this, s, c] { logic_.ChannelChange(s, c); });
      // A drag of the bar takes one colour: the one it ends on.
      connect(b, &QScrollBar::sliderPressed, this, [this] { watch_.hold(); });
      connect(b, &QScrollBar::sliderReleased, this, [this] { watch_.release(); });
      b->installEventFilter(this);
      AddFocusMark(b);
    }
  for (int i = 0; i < all::kBoxCount; ++i) {
    QLineEdit* edit = boxes_[static_cast<std::size_t>(i)];
    if (all::KindOf(Box(i)) != all::BoxKind::Decimal) edit->setValidator(new UpperCaseValidator(edit));
    edit->installEventFilter(this);
  }
  ui_->bu2Quit->installEventFilter(this);

  const auto swatchCode = [](int index) {
    const GridCell c = all::kSwatches.cellOf(index);
    return all::SwatchColour(c.column, c.row).code();
  };
  auto* swatches = new GridPanel(
      this, {.grid = all::kSwatches,
             .area = {336, 0, 612, 426},
             .name = QStringLiteral("Sample swatches"),
             .description = QStringLiteral(
                 "192 colour swatches in 6 columns and 32 rows, with the green value of each column above it and the "
                 "red and blue values of each row at its sides; a left click takes a foreground colour, a right "
                 "click a background colour"),
             .cellName = [swatchCode](int index) { return QString::fromStdString(swatchCode(index)); },
             .startCell = [this, swatchCode]() -> std::optional<int> {
               for (int i = 0; i < all::kSwatches.count(); ++i)
                 if (swatchCode(i) == state_.ForeCode) return i;
               return std::nullopt;
             },
             // As the click on the swatch: its code written in the box and applied.
             .take = [this](int x, int y, Side side) {
               logic_.FormMouseDown(side == Side::Fore ? MouseButton::Left : MouseButton::Right, x, y);
             },
             .actions = {QStringLiteral("Take as foreground"), QStringLiteral("Take as background")}});
  AddGridKeys(this, {swatches});
  previewArea_ = AddAccessibleArea(this, all::kPreviewBox, QStringLiteral("Preview"), QString());
  strip_ = AddPairScreenParts(this, {.colour = [this](Side s) { return state_.colour(s); },
                                     .take = [this](Side s, const Rgb& c) { logic_.TakeCode(s, c.code()); },
                                     .foreBox = ui_->ed2ForeHexValue,
                                     .backBox = ui_->ed2BackHexValue,
                                     .pasting = Pasting::Css});
  for (Side side : all::kSides)
    ReportPastes(box(all::CodeBox(side)), [this](bool refused, const QString& line) { notePaste(refused, line); });
  describePreview();
  addPicking();

  connect(ui_->bu2Quit, &QPushButton::clicked, this, &Tfo2all::bu2QuitClick);
  MarkQuitButton(ui_->bu2Quit);
  connect(ui_->bu2ToNames, &QPushButton::clicked, this, &Tfo2all::bu2ToNamesClick);
  connect(ui_->bu2Hues, &QPushButton::clicked, this, &Tfo2all::bu2HuesClick);
  connect(ui_->bu2Navigator, &QPushButton::clicked, this, &Tfo2all::bu2NavigatorClick);
  connect(ui_->bu2ForeNavigator, &QPushButton::clicked, this, &Tfo2all::bu2ForeNavigatorClick);
  connect(ui_->bu2BackNavgator, &QPushButton::clicked, this, &Tfo2all::bu2BackNavgatorClick);
}

Tfo2all::~Tfo2all() = default;

void Tfo2all::attachPalette(PaletteHub& hub) {
  hub_ = &hub;
  watch_.attach(&hub);
  QPushButton* button = hub.attach(
      {.window = this,
       .colour = [this](Side s) { return state_.colour(s); },
       .name = {},
       .take = [this](Side s, const Rgb& c) {
         logic_.TakeCode(s, c.code());
         return QString();
       }},
      pickHelp_->parentWidget());
  // After the pick buttons, before their help line.
  const QFontMetrics metrics(button->font());
  const int w = metrics.horizontalAdvance(QStringLiteral("Palette")) + 16;
  const QRect help = pickHelp_->geometry();
  button->setGeometry(help.left(), 2, w, all::kPickRow.height() - 4);
  pickHelp_->setGeometry(help.left() + w + 6, help.top(), help.width() - w - 6, help.height());
  for (Side side : all::kSides) hub.addBoxAction(box(all::CodeBox(side)), this, side);
}

// --- the eyedropper ---

void Tfo2all::addPicking() {
  // The window grows by the row of the eyedropper, below everything else.
  resize(width(), all::kPickRow.bottom);
  auto* row = new QWidget(this);
  row->setObjectName(QStringLiteral("pickRow"));
  row->setGeometry(ToQRect(all::kPickRow));
  picker_ = new ScreenPicker(this);

  const QFontMetrics metrics(font());
  int x = 6;
  for (Side side : all::kSides) {
    const bool fore = side == Side::Fore;
    auto* button = new QPushButton(fore ? QStringLiteral("Pick &foreground") : QStringLiteral("Pick bac&kground"), row);
    button->setObjectName(fore ? QStringLiteral("buPickForeground") : QStringLiteral("buPickBackground"));
    button->setAccessibleName(fore ? QStringLiteral("Pick foreground") : QStringLiteral("Pick background"));
    button->setAccessibleDescription(fore ? QStringLiteral("Takes the foreground from a pixel anywhere on the screen")
                                          : QStringLiteral("Takes the background from a pixel anywhere on the screen"));
    // Reached with its mnemonic, never with Tab: the tab order stays as it is.
    button->setFocusPolicy(Qt::NoFocus);
    const int w = metrics.horizontalAdvance(button->text().remove(QLatin1Char('&'))) + 16;
    button->setGeometry(x, 2, w, all::kPickRow.height() - 4);
    x += w + 6;
    connect(button, &QPushButton::clicked, this, [this, side] { startPick(side); });
    pickButtons_[static_cast<std::size_t>(side)] = button;

    // The same in the code box's context menu.
    QLineEdit* code = box(all::CodeBox(side));
    auto* action = new QAction(QStringLiteral("Pic&k from the screen"), code);
    action->setObjectName(QStringLiteral("pickFromScreen"));
    code->addAction(action);
    // Started once the menu has closed and given back the pointer.
    connect(action, &QAction::triggered, this,
            [this, side] { QMetaObject::invokeMethod(this, [this, side] { startPick(side); }, Qt::QueuedConnection); });
    pickActions_[static_cast<std::size_t>(side)] = action;
  }
  pickHelp_ = new QLabel(row);
  pickHelp_->setObjectName(QStringLiteral("pickHelp"));
  pickHelp_->setWordWrap(true);
  pickHelp_->setGeometry(x + 6, 0, all::kPickRow.width() - x - 12, all::kPickRow.height());

  for (Side side : all::kSides)
    connect(box(all::CodeBox(side)), &QLineEdit::textEdited, this, [this] {
      if (pasteNote_.isEmpty()) return;
      pasteNote_.clear();
      showPickState();
    });
  connect(picker_, &ScreenPicker::availabilityChanged, this, &Tfo2all::showPickState);
  connect(picker_, &ScreenPicker::picked, this, [this](const Rgb& colour) {
    const Side side = pickingSide_.value_or(Side::Fore);
    pickingSide_.reset();
    showPickState();
    // Said once, with the contrast verdict the colour brings, if any.
    const OneAnnouncement one;
    Announce(this, QStringLiteral("%1 picked as %2")
                       .arg(QString::fromStdString(colour.code()),
                            side == Side::Fore ? QStringLiteral("foreground") : QStringLiteral("background")));
    if (hub_) hub_->picked(side, colour);
    logic_.TakeCode(side, colour.code());
  });
  connect(picker_, &ScreenPicker::cancelled, this, [this] {
    pickingSide_.reset();
    showPickState();
  });
  showPickState();
}

void Tfo2all::startPick(Side side) {
  if (!picker_->available() || picker_->picking()) return;
  pickingSide_ = side;
  showPickState();
  picker_->start();
}

void Tfo2all::showPickState() {
  const bool can = picker_->available();
  const QString why = picker_->unavailableReason();
  for (Side side : all::kSides) {
    const auto i = static_cast<std::size_t>(side);
    pickButtons_[i]->setEnabled(can);
    pickButtons_[i]->setToolTip(can ? QString() : why);
    pickActions_[i]->setEnabled(can);
  }
  QString help;
  if (!can)
    help = why;
  else if (pickingSide_)
    help = QStringLiteral("Click anywhere on the screen for the %1; Esc or a right click cancels")
               .arg(*pickingSide_ == Side::Fore ? QStringLiteral("foreground") : QStringLiteral("background"));
  else if (!pasteNote_.isEmpty())
    help = pasteNote_;
  else
    help = QStringLiteral("Takes a colour from any pixel on the screen");
  pickHelp_->setText(help);
}

void Tfo2all::notePaste(bool refused, const QString& line) {
  if (refused) shell_.beeper->beep();
  pasteNote_ = line;
  showPickState();
  // Said at once, as the beep is heard.
  if (!line.isEmpty()) Announce(pickHelp_, line);
}

QScrollBar* Tfo2all::bar(Side s, Channel c) const { return bars_[BarIndex(s, c)]; }

// --- the controls as the logic sees them ---

int Tfo2all::position(Side s, Channel c) const { return bar(s, c)->value(); }

void Tfo2all::setPosition(Side s, Channel c, int value) { bar(s, c)->setValue(value); }

std::string Tfo2all::text(Box b) const { return box(b)->text().toStdString(); }

void Tfo2all::setText(Box b, const std::string& text) { box(b)->setText(QString::fromStdString(text)); }

void Tfo2all::focusBack(Box b) { focusBackRequest_ = b; }

void Tfo2all::describePreview() {
  previewArea_->setAccessibleDescription(PreviewDescription(state_.ForeCode, state_.BackCode));
  strip_->showPair(state_.colour(Side::Fore), state_.colour(Side::Back));
}

void Tfo2all::drawPreview() {
  describePreview();
  watch_.changed();
  const all::InstructionLine lines[] = {all::kFirstInstruction, all::kSecondInstruction};
  QRect area(all::kPreviewBox.left - 1, all::kPreviewBox.top - 1, all::kPreviewBox.width() + 1,
             all::kPreviewBox.height() + 1);
  // The instruction lines may run past the box with a wide font.
  const QFontMetrics metrics(font());
  for (const auto& line : lines)
    area |= QRect(line.x, line.y, metrics.horizontalAdvance(QString::fromLatin1(line.text)), metrics.height());
  repaint(area);
}

// --- painting ---

void Tfo2all::windowPaint() {
  ++paintRefreshes_;
  logic_.FormPaintRefresh();
}

void Tfo2all::paintPreview(QPainter& p) const {
  const Rgb fore = state_.colour(Side::Fore);
  const Rgb back = state_.colour(Side::Back);
  DrawWideOutlinedRect(p, all::kPreviewBox, Qt::white, ToQColor(back));
  for (const auto& line : {all::kFirstInstruction, all::kSecondInstruction})
    DrawTextAt(p, line.x, line.y, QString::fromLatin1(line.text), ToQColor(fore));
  FillRect(p, all::kForegroundBlock, ToQColor(fore));
}

void Tfo2all::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Only what lies in the area asked for is drawn: the preview's redraw at
  // every change of a colour then lays out none of the swatches' labels.
  const QRegion& asked = event->region();
  paintPreview(p);
  for (int c = 0; c < all::kSwatchColumns; ++c)
    for (int r = 0; r < all::kSwatchRows; ++r) {
      const Rect swatch = all::SwatchRect(c, r);
      if (asked.intersects(ToQRect(swatch)))
        DrawOutlinedRect(p, swatch, Qt::black, ToQColor(all::SwatchColour(c, r)));
    }
  const QColor windowColour = palette().color(QPalette::Window);
  const QFontMetrics metrics(font());
  for (const TextItem& label : all::SwatchLabels()) {
    const QString text = QString::fromStdString(label.text);
    if (asked.intersects(QRect(label.x, label.y, metrics.horizontalAdvance(text), metrics.height())))
      DrawTextAt(p, label.x, label.y, text, ToQColor(label.colour), windowColour);
  }
}

// --- mouse and keys ---

void Tfo2all::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  logic_.FormMouseDown(ToMouseButton(event->button()), at.x(), at.y());
}

bool Tfo2all::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->bu2Quit) return bu2QuitKeyPress(event);
  for (int i = 0; i < all::kBoxCount; ++i)
    if (watched == boxes_[static_cast<std::size_t>(i)]) {
      // An entry taken sets the channels one by one, and the contrast strip
      // follows each: what it says is said once, when the entry is in.
      const OneAnnouncement one;
      return boxEvent(Box(i), event);
    }
  for (QScrollBar* b : bars_)
    if (watched == b) return barKey(b, event);
  return ScreenWindow::eventFilter(watched, event);
}

bool Tfo2all::boxEvent(Box b, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // The window losing its activation (another application, a dialog, a
    // menu) is no attempt to leave the box: the entry stays as typed and is
    // checked when the user leaves the box within the window.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    // While the focus is being put back into a box, no other box validates.
    if (puttingFocusBack_) return false;
    focusBackRequest_.reset();
    logic_.BoxExit(b);
    if (focusBackRequest_) {
      QLineEdit* target = box(*focusBackRequest_);
      focusBackRequest_.reset();
      puttingFocusBack_ = true;
      target->setFocus(Qt::OtherFocusReason);
      puttingFocusBack_ = false;
      // The toolkit still tells screen readers that the control the user
      // moved to has the focus, once this event is over: tell them again
      // where the focus really is, and why it stayed.
      QTimer::singleShot(0, target, [target] {
        if (!target->hasFocus()) return;
        QAccessibleEvent focus(target, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
      });
      refused(b);
      return true;
    }
    boxAccepted(b);
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const int key = keyEvent->key();
    const bool moves = key == Qt::Key_Return || key == Qt::Key_Enter ||
                       ((key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
                        !(keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    // A key that would leave a box holding a refused entry is refused
    // before the focus moves: the same beep, the focus where it is, and no
    // other control ever announced as focused.
    if (moves && !all::EntryAccepted(b, text(b))) {
      focusBackRequest_.reset();
      logic_.BoxExit(b);
      focusBackRequest_.reset();
      refused(b);
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter is swallowed and moves the focus along its ring; leaving the box
      // validates it, and a bad entry takes the focus back.
      box(all::EnterTarget(b))->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return false;
}

void Tfo2all::refused(Box b) {
  const QString reason = QString::fromStdString(all::RefusalReason(b));
  QLineEdit* edit = box(b);
  if (edit->accessibleDescription() != reason) edit->setAccessibleDescription(reason);
  Announce(edit, reason);
}

void Tfo2all::boxAccepted(Box b) {
  QLineEdit* edit = box(b);
  if (!edit->accessibleDescription().isEmpty()) edit->setAccessibleDescription(QString());
}

bool Tfo2all::barKey(QScrollBar* b, QEvent* event) {
  // Keys held on a bar take one colour, the one it stands on when the key is let go.
  if ((event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) ||
      event->type() == QEvent::FocusOut)
    watch_.release();
  if (event->type() != QEvent::KeyPress) return false;
  // The keys of a horizontal scroll bar: left and up step down, right and down
  // step up, Page Up and Page Down move by a page (1), Home and End go to the ends.
  QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      action = QAbstractSlider::SliderSingleStepSub;
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      action = QAbstractSlider::SliderSingleStepAdd;
      break;
    case Qt::Key_PageUp:
      action = QAbstractSlider::SliderPageStepSub;
      break;
    case Qt::Key_PageDown:
      action = QAbstractSlider::SliderPageStepAdd;
      break;
    case Qt::Key_Home:
      action = QAbstractSlider::SliderToMinimum;
      break;
    case Qt::Key_End:
      action = QAbstractSlider::SliderToMaximum;
      break;
    default:
      return false;
  }
  watch_.hold();
  b->triggerAction(action);
  return true;
}

bool Tfo2all::bu2QuitKeyPress(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Tab and Shift+Tab move the focus on; every key that types a character ends the program.
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->text().isEmpty()) return false;
  quit();
  return true;
}

// --- buttons ---

void Tfo2all::bu2QuitClick() { quit(); }
void Tfo2all::bu2ToNamesClick() { showScreen(shell_.screens.fo3Names()); }
void Tfo2all::bu2HuesClick() { showScreen(shell_.screens.fo4Hues()); }
void Tfo2all::bu2NavigatorClick() { showScreen(shell_.screens.fo5Netscape()); }
void Tfo2all::bu2ForeNavigatorClick() {
  const OneAnnouncement one;
  logic_.bu2ForeNavigatorClick();
}
void Tfo2all::bu2BackNavgatorClick() {
  const OneAnnouncement one;
  logic_.bu2BackNavgatorClick();
}

}  // namespace tintora
