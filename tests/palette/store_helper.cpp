// SPDX-License-Identifier: MIT
// A second Tintora for the store tests, working on the palettes of the
// XDG_* folders it is given:
//   store_helper add ID COUNT TAG   adds COUNT colours (red TAG) to palette ID,
//                                    one write each; exits 0 when all are saved
//   store_helper churn ID            adds and removes colours for ever, one
//                                    write each (to be killed)
//   store_helper import ID COUNT     adds COUNT colours as one change, then
//                                    takes them out again as one, for ever,
//                                    saying "imported" after each import
//                                    (to be killed)

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

#include "palettestore/store.h"

using namespace tintora::saved;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) return 2;
  PaletteStore store;
  store.open();
  const QString id = args[2];
  if (!store.palette(id)) return 3;

  if (args[1] == QLatin1String("add") && args.size() == 5) {
    const int count = args[3].toInt();
    const int tag = args[4].toInt();
    for (int i = 0; i < count; ++i) {
      const AddPlan plan = PlanAdd(*store.palette(id), {tag, i / 256, i % 256}, "colour " + std::to_string(i));
      if (!plan.edit) return 4;
      store.apply(id, *plan.edit);
      QCoreApplication::processEvents();  // let the watcher's news in, as a window would
    }
    for (int attempt = 0; attempt < 100 && !store.retry(); ++attempt) QThread::msleep(50);
    return store.status(id).saved ? 0 : 5;
  }
  if (args[1] == QLatin1String("import") && args.size() == 4) {
    std::vector<Swatch> entries;
    for (int i = 0; i < args[3].toInt(); ++i) entries.emplace_back("imported " + std::to_string(i), tintora::Rgb{i % 256, i / 256, 9});
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
      const Change change = PlanAddAll(*store.palette(id), entries);
      store.apply(id, change);
      std::printf("imported\n");
      std::fflush(stdout);
      store.apply(id, Inverse(change));
    }
  }
  if (args[1] == QLatin1String("churn")) {
    std::printf("ready\n");
    std::fflush(stdout);
    for (int i = 0;; ++i) {
      const Palette& p = *store.palette(id);
      const auto edit = p.swatches.size() < 300 ? PlanAdd(p, {i % 256, (i / 256) % 256, 7}).edit : PlanRemove(p, 0);
      if (edit) store.apply(id, *edit);
    }
  }
  return 2;
}
