// Shows the real window on an X server (run under xvfb-run) and saves a screenshot of it: the
// picture in the README comes from here. Fails when the window does not appear at its size.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "ui/Unit1.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: quelvar_screenshot_test OUTPUT.png\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication application(argc, argv);
  quelvar::ui::TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form, 10000)) {
    std::fputs("the window was not exposed\n", stderr);
    return 1;
  }
  QTest::qWait(300);  // let the first paint finish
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
