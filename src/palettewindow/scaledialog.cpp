// SPDX-License-Identifier: MIT
#include "palettewindow/scaledialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "colour/contrast.h"
#include "colour/css.h"
#include "formats/identifiers.h"
#include "widgets/announcer.h"

namespace tintora {

namespace {

// Text colours for a light page, lightest first: from a tint barely off the
// page to a text darker than body text needs.
const std::vector<double> kTextRatios = {1.05, 1.15, 1.3, 1.5, 2, 3, 4.5, 6, 8, 11, 14};

QString Ratio(const Rgb& a, const Rgb& b) {
  return QString::fromStdString(RatioText(ContrastRatio(a, b))) + QStringLiteral(":1");
}

}  // namespace

// The first texts are set before the signals are connected, so they trigger no recalculation; the
// explicit update() at the end fills the preview for the seed colour.
ScaleDialog::ScaleDialog(const Rgb& seed, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("New scale"));
  setObjectName(QStringLiteral("scaleDialog"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  colour_ = new QLineEdit(QString::fromStdString(CssHex(seed)), this);
  colour_->setObjectName(QStringLiteral("scaleColour"));
  colour_->setAccessibleName(QStringLiteral("Scale colour"));
  form->addRow(QStringLiteral("&Colour:"), colour_);
  name_ = new QLineEdit(QString::fromStdString(scales::HueName(seed)), this);
  name_->setObjectName(QStringLiteral("scaleName"));
  name_->setAccessibleName(QStringLiteral("Scale name"));
  form->addRow(QStringLiteral("&Name:"), name_);
  targets_ = new QComboBox(this);
  targets_->setObjectName(QStringLiteral("scaleTargets"));
  targets_->setAccessibleName(QStringLiteral("Ratio targets"));
  // The order is fixed by update(), which compares the index with kTextOnWhite (1) and
  // kTextOnBlack (2); index 0 means no targets. The range in the two texts repeats the ends of
  // kTextRatios, so change them together.
  targets_->addItems({QStringLiteral("Off: steps by lightness"),
                      QStringLiteral("Text on white: 1.05 to 14"),
                      QStringLiteral("Text on black: 1.05 to 14")});
  AnnounceChoices(targets_);
  form->addRow(QStringLiteral("&Targets:"), targets_);
  layout->addLayout(form);

  // The table starts without rows, as update() sets their number. The five columns are also
  // counted in update(), in its array of cells and in its loop.
  table_ = new QTableWidget(0, 5, this);
  table_->setObjectName(QStringLiteral("scaleSteps"));
  table_->setAccessibleName(QStringLiteral("Scale steps"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Step"), QStringLiteral("Swatch"), QStringLiteral("Code"),
                                     QStringLiteral("On white"), QStringLiteral("On black")});
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Tab then leaves the table for the buttons instead of walking through its cells.
  table_->setTabKeyNavigation(false);
  layout->addWidget(table_, 1);

  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("scaleProblem"));
  problem_->setAccessibleName(QStringLiteral("Scale problem"));
  problem_->setWordWrap(true);
  problem_->hide();
  layout->addWidget(problem_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  add_ = buttons->addButton(QStringLiteral("&Add"), QDialogButtonBox::AcceptRole);
  add_->setObjectName(QStringLiteral("scaleAdd"));
  add_->setAccessibleName(QStringLiteral("Add the scale"));
  add_->setDefault(true);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // ScaleDialog::update hides the repaint functions of the same name in QWidget, so these
  // connections, and the call below, mean the recalculation. The name matters too, because it is
  // passed on when the steps are made.
  connect(colour_, &QLineEdit::textChanged, this, &ScaleDialog::update);
  connect(name_, &QLineEdit::textChanged, this, &ScaleDialog::update);
  connect(targets_, &QComboBox::currentIndexChanged, this, &ScaleDialog::update);
  update();
}

void ScaleDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Every step and every column whole, without scrolling, in the font the
  // dialog is shown with.
  table_->resizeColumnsToContents();
  table_->resizeRowsToContents();
  int width = 0, height = 0;
  for (int c = 0; c < table_->columnCount(); ++c) width += table_->columnWidth(c);
  for (int r = 0; r < table_->rowCount(); ++r) height += table_->rowHeight(r);
  // The frame on both sides and two spare pixels: a frame width of 1 gives 4.
  const int frame = 2 * table_->frameWidth() + 2;
  table_->setMinimumSize(width + frame, table_->horizontalHeader()->sizeHint().height() + height + frame);
  // The size hint now includes the table's new minimum. Taking the larger of the two sizes in each
  // direction means the dialog grows if it must and never shrinks here.
  resize(sizeHint().expandedTo(size()));
}

// The typed text made into a CSS identifier. update() names the steps with it as well, so the name
// a caller reads agrees with the preview; the field itself keeps what was typed.
QString ScaleDialog::scaleName() const {
  return QString::fromStdString(formats::CssIdentifier(name_->text().toStdString()));
}

// Recalculates everything from the three fields. The steps are cleared first, so a colour that
// cannot be read leaves none of the earlier ones for steps() to return.
void ScaleDialog::update() {
  steps_.clear();
  QString problem;
  const std::optional<Rgb> seed = ParseCssColour(colour_->text().toStdString());
  if (!seed) {
    problem = QStringLiteral("Not a colour: %1").arg(colour_->text());
  } else {
    const std::string name = scaleName().toStdString();
    const int preset = targets_->currentIndex();
    // Index 1 aims at the ratios against white, 2 against black; any other index goes by
    // lightness.
    const scales::Scale scale =
        preset == kTextOnWhite   ? scales::ByContrast(*seed, name, scales::DefaultSteps(), kTextRatios, {255, 255, 255})
        : preset == kTextOnBlack ? scales::ByContrast(*seed, name, scales::DefaultSteps(), kTextRatios, {0, 0, 0})
                                 : scales::ByLightness(*seed, name, scales::DefaultSteps());
    problem = QString::fromStdString(scale.error);
    steps_ = scale.steps;
  }
  problem_->setText(problem);
  problem_->setVisible(!problem.isEmpty());
  // Add depends on there being steps, not on the problem text.
  add_->setEnabled(!steps_.empty());

  table_->setRowCount(static_cast<int>(steps_.size()));
  for (int row = 0; row < table_->rowCount(); ++row) {
    const scales::Step& step = steps_[static_cast<std::size_t>(row)];
    const QString code = QString::fromStdString(CssHex(step.colour));
    auto* swatch = new QTableWidgetItem;
    swatch->setBackground(QColor(step.colour.red, step.colour.green, step.colour.blue));
    swatch->setData(Qt::AccessibleTextRole, QStringLiteral("swatch of %1").arg(code));
    // The second cell stays empty because the loop below puts the swatch item in column 1. The
    // table owns the items it is given and deletes those they replace.
    const QString cells[] = {QString::fromStdString(step.name), QString(), code, Ratio(step.colour, {255, 255, 255}),
                             Ratio(step.colour, {0, 0, 0})};
    for (int column = 0; column < 5; ++column)
      table_->setItem(row, column, column == 1 ? swatch : new QTableWidgetItem(cells[column]));
  }
  table_->resizeColumnsToContents();
  table_->resizeRowsToContents();
}

}  // namespace tintora
