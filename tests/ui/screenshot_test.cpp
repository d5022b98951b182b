// Shows the real window on an X server (run under xvfb-run) and saves a screenshot of it: the
// picture in the README comes from here. The window lists a small music folder with the new
// names shown, one of them taken already. Fails when the window does not appear at its size or
// the list does not fill.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "app/application.h"
#include "ui/Unit1.h"

namespace {

bool MakeMusicFolder(const QString& root) {
  const QStringList files = {
      "Ana Moura/Desfado/01 Desfado.mp3",       "Ana Moura/Desfado/02 Amor Afoito.mp3",
      "Ana Moura/Desfado/02 Amor Afoito.wav",   "Zoë Keating/Into the Trees/01 Optimist.mp3",
      "Zoë Keating/Into the Trees/02 Lost.mp3", "Zoë Keating/Into the Trees/cover.jpg",
      "Miles Davis/Kind of Blue/01 So What.MP3"};
  for (const QString& file : files) {
    const QString path = root + "/" + file;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: quelvar_screenshot_test OUTPUT.png\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  quelvar::app::Application application(argc, argv);  // in the system's language
  QTemporaryDir tmp;
  const QString music = tmp.path() + "/Music";
  if (!tmp.isValid() || !MakeMusicFolder(music)) {
    std::fputs("cannot make the music folder\n", stderr);
    return 1;
  }
  quelvar::ui::TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form, 10000)) {
    std::fputs("the window was not exposed\n", stderr);
    return 1;
  }
  form.findChild<QLineEdit*>("DirectoryEdit1")->setText(music);
  form.findChild<QPushButton*>("Button1")->click();
  form.findChild<QAction*>("MenuItemShowNewNames")->setChecked(true);
  auto* refused = form.findChild<QLabel*>("WouldBeRefused");
  const QString one_refused =
      QCoreApplication::translate("quelvar::ui::TForm1", "%n would be refused", nullptr, 1);
  if (!QTest::qWaitFor([&] { return !form.Busy() && refused->text() == one_refused; }, 10000)) {
    std::fprintf(stderr, "the list did not fill: %s\n", qPrintable(form.StatusText()));
    return 1;
  }
  form.repaint();  // the last changes painted and flushed to the screen now, not on a timer
  const QPixmap shot = form.screen()->grabWindow(form.winId());
  const QImage image = shot.toImage();
  if (image.width() != 527 || image.height() != 446) {
    std::fprintf(stderr, "screenshot is %dx%d, not 527x446\n", image.width(), image.height());
    return 1;
  }
  if (!image.save(argv[1])) {
    std::fputs("cannot save the screenshot\n", stderr);
    return 1;
  }
  std::printf("saved %s\n", argv[1]);
  form.close();
  return 0;
}
