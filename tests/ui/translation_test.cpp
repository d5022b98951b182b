// The window in every shipped language (offscreen): complete translations, captions that fit their
// fixed places, Qt's own dialogs in the same language, plural forms, the choice of language from
// the system's list, and English, the source, exactly as the program has always said it.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/application.h"
#include "app/translations.h"
#include "core/file_system.h"
#include "core/messages.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/dialog_helpers.h"
#include "ui/Unit1.h"
#include "ui/counts_label.h"
#include "ui/texts.h"

using quelvar::app::ChooseLanguage;
using quelvar::app::ShippedLanguages;
using quelvar::app::Translations;
using quelvar::test::BuildTree;
using quelvar::test::DialogAnswerer;
using quelvar::test::FileExistsReason;
using quelvar::test::TempDir;
using quelvar::ui::TForm1;

namespace {

// T is the class the named control must have. The form may be const while the result is not, which
// lets Overflows take a const form and the tests still click and type through what they get back.
template <typename T>
T* Control(const QWidget* form, const char* name) {
  return quelvar::test::FindControl<T>(form, name);
}

// Each caption that does not fit its fixed place, with the room it has and the room it needs.
QStringList Overflows(const TForm1& form) {
  QStringList overflows;
  // A text exactly as wide as its room counts as fitting. A text that needs 61 pixels where 60 are
  // free adds "...: needs 61, has 60", so an empty list means that everything fits.
  const auto report = [&](const QString& what, int needs, int has) {
    if (needs > has) overflows << QString("%1: needs %2, has %3").arg(what).arg(needs).arg(has);
  };
  // A field's caption ends at least two pixels before its field.
  const std::pair<const char*, const char*> captions[] = {
      {"Label1", "DirectoryEdit1"}, {"Label2", "EditFileMask"}, {"Label6", "EditNewExt"}};
  // sizeHint() is the width the text asks for in its font, not the width the label was given. A
  // caption at x = 8 before a field at x = 70 has 70 - 8 - 2 = 60 pixels. The subtraction holds
  // only while caption and field share a parent, since x() is relative to it.
  for (const auto& [label, field] : captions) {
    const auto* caption = Control<QLabel>(&form, label);
    report(caption->text(), caption->sizeHint().width(),
           Control<QWidget>(&form, field)->x() - caption->x() - 2);
  }
  // The help lines end inside the window's client area.
  const int client_width = Control<QWidget>(&form, "ClientArea")->width();
  // These labels have no field to their right, so the client area's right edge is the limit, less
  // the same two pixels. In a client area 500 pixels wide, a line at x = 8 has 490.
  for (const char* line : {"Label3", "Label4", "Label5", "Label7"}) {
    const auto* help = Control<QLabel>(&form, line);
    report(help->text(), help->sizeHint().width(), client_width - help->x() - 2);
  }
  // A button's text, and Stop, which it reads while its command runs, inside its margins.
  const QString stop = QCoreApplication::translate("quelvar::ui::TForm1", "Stop");
  // A button keeps its width when its caption changes, so both texts are measured against the one
  // width.
  for (const char* name : {"Button1", "Button2"}) {
    const auto* button = Control<QPushButton>(&form, name);
    const QStyle* style = button->style();
    // The style draws a margin and a frame on the left and on the right, hence the factor of two.
    // The button is passed along because a style may answer differently for a particular widget.
    const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                             style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
    for (const QString& text : {button->text(), stop}) {
      report(text, button->fontMetrics().horizontalAdvance(text) + margins, button->width());
    }
  }
  return overflows;
}

// Looks the text up in the translators installed at the moment of the call, and gives the source
// text back when none has it. With n left at -1, %n stays untouched. With n = 3, the plural form
// for 3 is chosen and %n becomes "3".
QString Tr(const char* context, const char* text, int n = -1) {
  return QCoreApplication::translate(context, text, nullptr, n);
}

// The error code of each refusal of the program's own that the window names in its words.
std::error_code Fault(quelvar::core::RenameFault fault, int system_code = 0) {
  // system_code is the operating system's error that goes with the fault, such as ENOENT. It stays
  // 0 for the faults built here without one.
  return quelvar::core::MakeErrorCode(fault, system_code);
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Tests that need a language declare their Translations before the form, so
// that it is there while the form builds its captions and is destroyed after the form. A failed
// QVERIFY or QCOMPARE returns from the slot at once, which is why cleaning up is left to
// destructors.
class TranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void englishIsTheSourceWordForWord() {
    // No translator: the window's sentences are the ones quelvar-cli prints, byte for byte.
    using quelvar::core::RenameOutcome;
    using quelvar::core::RenameReport;
    // The fields are filled by position: outcome, old path, new path, error, then two that are
    // mostly empty. The last one carries a fault beside kRenamed, for a file that did get its new
    // name but has something more to be said about it. Each row has its own letter, so a failed
    // comparison shows which report differs.
    const RenameReport reports[] = {
        {RenameOutcome::kRenamed, "/m/a.mp3", "/m/a.wav", {}, {}, {}},
        {RenameOutcome::kNotFound, "/m/b.mp3", {}, {}, {}, {}},
        {RenameOutcome::kRefused,
         "/m/c.mp3",
         "/m/c.wav",
         std::make_error_code(std::errc::file_exists),
         {},
         {}},
        {RenameOutcome::kRefused,
         "/m/d.mp3",
         "/m/d.wav",
         Fault(quelvar::core::RenameFault::kMovedMeanwhile, ENOENT),
         {},
         {}},
        {RenameOutcome::kRefused,
         "/m/e.mp3",
         "/m/e.wav",
         Fault(quelvar::core::RenameFault::kLostByFileSystem, EIO),
         {},
         {}},
        {RenameOutcome::kRefused,
         "/m/f.mp3",
         "/m/f.wav",
         Fault(quelvar::core::RenameFault::kReplacedMeanwhile),
         "/m/quelvar-abcdefgh.tmp",
         {}},
        {RenameOutcome::kRefused,
         "/m/g.mp3",
         "/m/g.wav",
         Fault(quelvar::core::RenameFault::kFolderReplacedMeanwhile),
         {},
         {}},
        {RenameOutcome::kRefused,
         "/m/h.mp3",
         "/m/h.wav",
         Fault(quelvar::core::RenameFault::kFolderReplacedMidway),
         {},
         {}},
        {RenameOutcome::kRefused,
         "/m/l.mp3",
         "/m/l.wav",
         Fault(quelvar::core::RenameFault::kFolderReplacedAfterMoveAside),
         {},
         {}},
        {RenameOutcome::kRenamed,
         "/m/i.mp3",
         "/m/i.wav",
         {},
         {},
         Fault(quelvar::core::RenameFault::kOldNameMovedAway)},
        {RenameOutcome::kRenamed,
         "/m/j.mp3",
         "/m/j.wav",
         {},
         {},
         Fault(quelvar::core::RenameFault::kOldNameMovedOrRemoved)},
        {RenameOutcome::kRenamed,
         "/m/k.mp3",
         "/m/k.mp3",
         {},
         {},
         Fault(quelvar::core::RenameFault::kFinishedCaseChange)},
    };
    for (const RenameReport& report : reports) {
      // Both sides are computed, so changing a sentence in the window or in the core alone fails
      // here.
      QCOMPARE(quelvar::ui::ReportText(report),
               QString::fromStdString(quelvar::core::RenameReportText(report)));
    }
    // 0, 1 and 2 would show a plural form creeping into the English text, and 1234567 would show
    // digits being grouped.
    for (const std::size_t count : {0, 1, 2, 1234567}) {
      QCOMPARE(quelvar::ui::FilesText(count),
               QString::fromStdString(quelvar::core::FilesStatusText(count)));
      QCOMPARE(quelvar::ui::StoppedSearchText(count),
               QString::fromStdString(quelvar::core::StoppedSearchStatusText(count)));
      QCOMPARE(quelvar::ui::SearchingText(count),
               QString::fromStdString(quelvar::core::SearchingStatusText(count)));
    }
    // The loop above only compares two functions with each other, so this pins the literal text.
    // The English source has one form for every number, hence "1 files".
    QCOMPARE(quelvar::ui::FilesText(1), QString("1 files"));
    TForm1 form;
    form.show();
    // Widths are measured below, so the window has to be laid out and on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(Control<QLabel>(&form, "Label1")->text(), QString("StartDir:"));
    QCOMPARE(Control<QPushButton>(&form, "Button1")->text(), QString("Find files"));
    QVERIFY2(Overflows(form).isEmpty(), qPrintable(Overflows(form).join('\n')));
  }

  // The first column is the system's list in order of preference. An empty result stands for
  // English, the source text, which needs no translation.
  void theLanguageFollowsTheSystemsOrder_data() {
    QTest::addColumn<QStringList>("ui_languages");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("German") << QStringList{"de-DE", "de"} << "de";
    // Swedish is not shipped and is passed over. nl-NL then matches nl before de is looked at.
    QTest::newRow("the first shipped one") << QStringList{"sv-SE", "nl-NL", "de"} << "nl";
    // English ends the search although German, further down the list, is shipped.
    QTest::newRow("English first: the source") << QStringList{"en-GB", "de"} << "";
    QTest::newRow("C") << QStringList{"C"} << "";
    QTest::newRow("Brazil") << QStringList{"pt-BR"} << "pt_BR";
    QTest::newRow("Portugal takes Brazil's") << QStringList{"pt-PT"} << "pt_BR";
    QTest::newRow("Simplified Chinese") << QStringList{"zh-Hans-CN"} << "zh_CN";
    // Unlike pt-PT, which accepts the Brazilian text, zh-TW must not fall back to zh_CN, so the
    // user gets English.
    QTest::newRow("Traditional Chinese is not Simplified") << QStringList{"zh-TW"} << "";
    QTest::newRow("Canadian French") << QStringList{"fr-CA", "de"} << "fr";
    QTest::newRow("nothing shipped") << QStringList{"sv", "fi"} << "";
  }
  void theLanguageFollowsTheSystemsOrder() {
    QFETCH(QStringList, ui_languages);
    QFETCH(QString, chosen);
    // The choice depends on the list alone, so neither a window nor an installed translation is
    // needed.
    QCOMPARE(ChooseLanguage(ui_languages), chosen);
  }

  void everyLanguageIsCompleteAndFitsItsPlaces_data() {
    QTest::addColumn<QString>("language");
    // The rows come from the program's own list, so a newly shipped language is tested without a
    // change here.
    for (const QString& language : ShippedLanguages()) {
      QTest::newRow(qPrintable(language)) << language;
    }
  }
  void everyLanguageIsCompleteAndFitsItsPlaces() {
    QFETCH(QString, language);
    const Translations translations(language);
    QVERIFY(translations.Complete());
    QVERIFY2(translations.HasQtTranslation(), "Qt's own translation (qt6-translations-l10n)");
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Every caption, button and menu is in the language, and fits.
    for (const char* name : {"Label1", "Label2", "Label3", "Label5", "Label6", "Label7"}) {
      // The text of a fresh QLabel is empty, so this asks only that the caption is not blank.
      // Whether the language is really in use is checked on the controls that follow.
      QVERIFY2(Control<QLabel>(&form, name)->text() != QLabel().text(), name);
    }
    // This comparison alone would also pass with no translation at all, because Tr would then
    // return "Find files" as well. The next line rules that out by asking for a text other than
    // the English one.
    QCOMPARE(Control<QPushButton>(&form, "Button1")->text(), Tr("TForm1", "Find files"));
    QVERIFY(Control<QPushButton>(&form, "Button1")->text() != "Find files");
    QVERIFY(Control<QPushButton>(&form, "Button2")->text() != "Rename");
    QVERIFY(Control<QLabel>(&form, "Label1")->text() != "StartDir:");
    // Some titles are the same words in English ("File" in Italian): they come from the language
    // all the same.
    const QList<QAction*> menus = Control<QMenuBar>(&form, "MainMenu1")->actions();
    // The menus are taken by position, so their order on the bar, File, View, Help, is part of the
    // test.
    QCOMPARE(menus[0]->text(), Tr("TForm1", "&File"));
    QCOMPARE(menus[1]->text(), Tr("TForm1", "&View"));
    QCOMPARE(menus[2]->text(), Tr("TForm1", "&Help"));
    QVERIFY(Control<QAction>(&form, "MenuItemShowNewNames")->text() != "Show New Names");
    QVERIFY2(Overflows(form).isEmpty(), qPrintable(Overflows(form).join('\n')));

    // A search, then a rename with a refusal and a vanished file: the status, the error dialog,
    // the message box with its tick box and button, the summary at the end.
    TempDir tmp;
    // Each entry is a name and its content. a.mp3 will be refused because a.wav is taken, b.mp3 is
    // deleted before the rename, and c.mp3 goes through. That gives one file for each of the three
    // outcomes.
    BuildTree(tmp.path(), {"a.mp3=A", "a.wav=old", "b.mp3=B", "c.mp3=C"});
    Control<QLineEdit>(&form, "DirectoryEdit1")
        ->setText(QDir::toNativeSeparators(QString::fromStdString(tmp.path())));
    Control<QPushButton>(&form, "Button1")->click();
    // The search goes on after click() returns. QTRY_VERIFY keeps the event loop running until the
    // form is idle again.
    QTRY_VERIFY(!form.Busy());
    // Mask and new extension are left as the form sets them. The count is 3 because a.wav does not
    // match the mask.
    QCOMPARE(form.StatusText(), Tr("Reports", "%n files", 3));
    QVERIFY(form.StatusText() != "3 files");
    // Deleted after the search, so the file is still in the list when Rename comes to it.
    std::remove((tmp / "b.mp3").c_str());
    // Lets the double-click interval run out, so that the click on Rename cannot be taken for the
    // second half of a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 1);
    {
      // The answerer has to exist before the click, since the boxes open while the rename runs. It
      // ticks the box where there is one and presses OK. After that tick, the missing b.mp3 gets
      // no box of its own and turns up in the closing one instead.
      DialogAnswerer answerer([](QMessageBox* box) {
        if (box->checkBox() != nullptr) box->checkBox()->setChecked(true);
        box->button(QMessageBox::Ok)->click();
      });
      Control<QPushButton>(&form, "Button2")->click();
      QTRY_VERIFY(!form.Busy());
      // Waits rather than compares once, because the closing box may still be on its way when the
      // form stops being busy.
      QTRY_COMPARE(answerer.seen().size(), std::size_t{2});
      const auto& first = answerer.seen()[0];
      QCOMPARE(first.check_box, Tr("ReportDialogs", "&Do not show again during this run"));
      QCOMPARE(first.other_buttons, QStringList{Tr("ReportDialogs", "&Stop renaming")});
      QVERIFY(first.check_box != "&Do not show again during this run");
      // The refusal names the new path, a.wav, while the message about the vanished file names the
      // old one, b.mp3.
      const QString wav = QDir::toNativeSeparators(QString::fromStdString(tmp / "a.wav"));
      const QString mp3 = QDir::toNativeSeparators(QString::fromStdString(tmp / "b.mp3"));
      const QString refusal =
          Tr("Reports", "%1 rename failed with error : %2").arg(wav, FileExistsReason());
      const QString not_found = Tr("Reports", "File: %1 not found").arg(mp3);
      QCOMPARE(first.text, refusal);
      // The first refusal had its own box, so just one of the two failures is left for the closing
      // box, with the reason in its details.
      QCOMPARE(answerer.seen()[1].text, Tr("ReportDialogs", "1 more file was not renamed."));
      QCOMPARE(answerer.seen()[1].details, not_found);
    }
    // c.mp3 was renamed, a.mp3 refused and b.mp3 not found.
    QCOMPARE(Control<QLabel>(&form, "RunSummary")->text(),
             Tr("Reports", "%1 renamed · %2 refused · %3 not found").arg("1", "1", "1"));
  }

  // At the window's size, with the fonts of the test set, the end of a run over a million files
  // keeps every number of its summary and of the check's count readable beside a long status
  // text, in every language: nothing of either is shortened, and the status text keeps room.
  void theSummaryAndTheCountStayWholeInEveryLanguage_data() {
    QTest::addColumn<QString>("language");
    // The empty name stands for English. The test then creates no Translations at all.
    QTest::newRow("en") << QString();
    for (const QString& language : ShippedLanguages()) {
      QTest::newRow(qPrintable(language)) << language;
    }
  }
  void theSummaryAndTheCountStayWholeInEveryLanguage() {
    QFETCH(QString, language);
    // Declared outside the if and before the form, so that the language lasts as long as the
    // window does.
    std::optional<Translations> translations;
    if (!language.isEmpty()) translations.emplace(language);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The labels as the window fills them at the end of the run and of the check after it, in
    // which every row the run renamed is one Rename would not find.
    using quelvar::ui::CountsLabel;
    using quelvar::ui::RowOutcome;
    auto* summary = Control<CountsLabel>(&form, "RunSummary");
    auto* count = Control<CountsLabel>(&form, "WouldBeRefused");
    auto* status = Control<QLabel>(&form, "StatusText");
    // The total is the sum of the three outcomes: 1,234,567 + 12,345 + 12,345 = 1,259,257.
    ShowRunSummary(*summary, {.renamed = 1'234'567, .not_found = 12'345, .refused = 12'345},
                   1'259'257);
    summary->show();
    ShowCheckCount(*count, 1'234'567, 12'345);
    count->show();
    form.SetStatusText(QString::fromUtf8("/home/user/Music/Album/05 - Track.wav renamed OK"));
    // The label may show the path shortened, as in the example further down, so only the end of
    // the text is compared.
    QTRY_VERIFY(status->text().endsWith("renamed OK"));
    // Lets pending layout events run, since the widths read next would otherwise be those from
    // before the labels were filled.
    QApplication::processEvents();
    qInfo("%s: summary %d of %d, count %d of %d, status text %d", qPrintable(language),
          summary->width(), summary->sizeHint().width(), count->width(), count->sizeHint().width(),
          status->width());
    // A label at least as wide as its size hint has no need to shorten anything. PaintedParts
    // below confirms it with the numbers that were really drawn.
    QVERIFY(summary->width() >= summary->sizeHint().width());
    QVERIFY(count->width() >= count->sizeHint().width());
    constexpr int kStatusTextRoom = 140;  // "/home/…Track.wav renamed OK"
    QVERIFY2(status->width() >= kStatusTextRoom, qPrintable(QString::number(status->width())));
    QCOMPARE(summary->PaintedParts(), (QStringList{"1234567", "12345", "12345"}));
    // The check's label starts with a right arrow, U+2192, followed by the files not found and
    // then the refused ones.
    QCOMPARE(count->PaintedParts(), (QStringList{QString(QChar(0x2192)), "1234567", "12345"}));
    // The whole sentences, in the language, for the tool tip and assistive technology.
    const QString dot = QString::fromUtf8(" \u00b7 ");
    QCOMPARE(
        summary->accessibleDescription(),
        Tr("Reports", "%1 renamed · %2 refused · %3 not found").arg("1234567", "12345", "12345"));
    // The two parts are looked up separately, each with its own plural form, and joined by the
    // middle dot.
    QCOMPARE(count->accessibleDescription(), Tr("Reports", "%n not found", 1'234'567) + dot +
                                                 Tr("Reports", "%n would be refused", 12'345));
    QVERIFY(summary->toolTip().contains("1234567"));
    QVERIFY(count->toolTip().contains("12345"));
    // The width must still be the fixed one. If the labels had pushed the window wider, the checks
    // above would pass without proving that the texts fit.
    QCOMPARE(form.size().width(), 527);
  }

  void pluralFormsFollowTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("files");
    // Polish has one form for 1, one for numbers ending in 2 to 4 and one for the rest, apart from
    // 12 to 14. So 22 goes with 2, and 25 with 5.
    QTest::newRow("pl 1") << "pl" << 1 << QString::fromUtf8("1 plik");
    QTest::newRow("pl 2") << "pl" << 2 << QString::fromUtf8("2 pliki");
    QTest::newRow("pl 5") << "pl" << 5 << QString::fromUtf8("5 plików");
    QTest::newRow("pl 22") << "pl" << 22 << QString::fromUtf8("22 pliki");
    QTest::newRow("pl 25") << "pl" << 25 << QString::fromUtf8("25 plików");
    QTest::newRow("ru 1") << "ru" << 1 << QString::fromUtf8("1 файл");
    QTest::newRow("ru 2") << "ru" << 2 << QString::fromUtf8("2 файла");
    QTest::newRow("ru 5") << "ru" << 5 << QString::fromUtf8("5 файлов");
    // In Russian 21 takes the singular again, because the last digit decides, with 11 as the
    // exception.
    QTest::newRow("ru 21") << "ru" << 21 << QString::fromUtf8("21 файл");
    QTest::newRow("ru 22") << "ru" << 22 << QString::fromUtf8("22 файла");
    QTest::newRow("de 1") << "de" << 1 << QString::fromUtf8("1 Datei");
    // French counts zero as singular, unlike English and German.
    QTest::newRow("fr 0") << "fr" << 0 << QString::fromUtf8("0 fichier");
  }
  void pluralFormsFollowTheLanguage() {
    QFETCH(QString, language);
    QFETCH(int, count);
    QFETCH(QString, files);
    const Translations translations(language);
    QCOMPARE(quelvar::ui::FilesText(static_cast<std::size_t>(count)), files);
  }

  void qtsOwnButtonsSpeakTheLanguage() {
    // The box below has no text from the program in it, so only Qt's own translation can make its
    // button German.
    const Translations translations("de");
    QMessageBox box(QMessageBox::Warning, "", "", QMessageBox::Ok | QMessageBox::Cancel);
    // The ampersand marks the keyboard shortcut, and its place is up to Qt's translation, so it is
    // taken out before comparing.
    QCOMPARE(box.button(QMessageBox::Cancel)->text().remove('&'), QString("Abbrechen"));
  }

  void qtsFolderBrowserSpeaksTheLanguage() {
#ifdef Q_OS_WIN
    QSKIP("the folder browser is Windows's own, in Windows's language");
#endif
    const Translations translations("de");
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList buttons;
    // The first callback opens the browser and the second gets the dialog while it is open. The
    // captions are collected there and checked afterwards, because a failed QVERIFY inside the
    // lambda would leave only the lambda. reject() closes the dialog without choosing a folder.
    quelvar::test::WithFolderBrowser(
        [&] { Control<QToolButton>(&form, "DirectoryEdit1Button")->click(); },
        [&](QFileDialog* dialog) {
          for (const auto* box : dialog->findChildren<QDialogButtonBox*>()) {
            for (const QAbstractButton* button : box->buttons()) buttons << button->text();
          }
          dialog->reject();
        });
    // The caption is accepted with or without its shortcut mark. On failure the message lists the
    // captions that were found.
    QVERIFY2(buttons.contains("&Abbrechen") || buttons.contains("Abbrechen"),
             qPrintable(buttons.join(", ")));
  }

  // The first two columns become LANG and LANGUAGE for the child process. LANGUAGE is a list
  // separated by colons that goes before LANG: with "sv:fr", Swedish is not shipped and French
  // wins, although LANG says German.
  void theSystemsLanguageReachesTheWindow_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");  // the program's language
    QTest::newRow("LANG=C: English") << "C"
                                     << ""
                                     << "";
    QTest::newRow("German") << "de_DE.UTF-8"
                            << "de"
                            << "de";
#ifndef Q_OS_WIN
    // Windows has its list of display languages; wine makes it from LANG alone.
    QTest::newRow("LANGUAGE falls back in order") << "de_DE.UTF-8"
                                                  << "sv:fr"
                                                  << "fr";
#endif
  }
  // The system's language is read when a program starts, so the test runs its own executable again
  // in a changed environment and compares the captions that process writes to a file.
  void theSystemsLanguageReachesTheWindow() {
    QFETCH(QString, lang);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    TempDir tmp;
    const QString out_file = QString::fromStdString(tmp / "captions.txt");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL and LC_MESSAGES override LANG. Left in place, they would let the language of the
    // machine running the tests decide.
    environment.remove("LC_ALL");
    environment.remove("LC_MESSAGES");
    environment.insert("LANG", lang);
    // Set even when empty, because main has put "en" into this process's LANGUAGE and the child
    // would inherit it.
    environment.insert("LANGUAGE", language);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--captions-child", out_file});
    // Twice the 30 seconds the child allows its own search, so a stuck search ends with the
    // child's exit code and not with this timeout.
    QVERIFY(child.waitForFinished(60000));
    // 3 means that the child's search did not end in time, 4 that it could not open the output
    // file.
    QCOMPARE(child.exitCode(), 0);
    QFile file(out_file);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString out = QString::fromUtf8(file.readAll());
    QString wanted;
    {
      // The block limits the expected language to building the wanted text. The lines must come in
      // the order in which RunCaptionsChild writes them.
      const Translations translations(expected);
      wanted = Tr("TForm1", "StartDir:") + '\n' + Tr("TForm1", "Find files") + '\n' +
               Tr("Reports", "%n files", 0) + '\n';
    }
    QCOMPARE(out, wanted);
    // For English the literal text is pinned as well, since Tr would repeat any change made to the
    // source text.
    if (expected.isEmpty()) QCOMPARE(out, QString("StartDir:\nFind files\n0 files\n"));
  }
};

namespace {

// Child mode: the window as the system's language makes it; writes two captions and the status
// after searching an empty folder to `out_file` (under wine a child's output can come back empty).
int RunCaptionsChild(int argc, char** argv, const char* out_file) {
  // The program's own application class, not a plain QApplication: the child installs no language
  // itself, so whatever the captions show was chosen at startup.
  quelvar::app::Application application(argc, argv);
  TForm1 form;
  TempDir empty;
  // An empty folder makes the search short and its result certain: zero files in the language's
  // own plural form.
  Control<QLineEdit>(&form, "DirectoryEdit1")->setText(QString::fromStdString(empty.path()));
  Control<QPushButton>(&form, "Button1")->click();
  if (!QTest::qWaitFor([&] { return !form.Busy(); }, 30000)) return 3;
  // Arguments arrive in the system's local encoding, so the path is decoded from that and not from
  // UTF-8.
  QFile out(QString::fromLocal8Bit(out_file));
  if (!out.open(QIODevice::WriteOnly)) return 4;
  // Neither side opens the file in text mode, so the line ends stay plain '\n' on Windows too.
  out.write((Control<QLabel>(&form, "Label1")->text() + '\n' +
             Control<QPushButton>(&form, "Button1")->text() + '\n' + form.StatusText() + '\n')
                .toUtf8());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // This has to come first. The child creates its own application object, of which a process may
  // have only one, and it must see LANGUAGE as the parent test set it, not the "en" below.
  if (argc == 3 && QByteArray(argv[1]) == "--captions-child") {
    return RunCaptionsChild(argc, argv, argv[2]);
  }
  // The tests choose each language themselves; the system's is not installed here.
  qputenv("LANGUAGE", "en");
  QApplication application(argc, argv);
  TranslationTest test;
  // qExec returns the number of failed tests, so the exit code is 0 only when none failed.
  return QTest::qExec(&test, argc, argv);
}

#include "translation_test.moc"
