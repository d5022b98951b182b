/*
 * Turns counts, error codes and rename reports into the sentences the window shows, keeping no
 * state between calls. ReportText picks the sentence by outcome and asks ReasonText for the cause;
 * ReasonText in turn asks FaultMeaning for the program's own words and falls back to the error's
 * own message. Paths and system messages are bytes that go through FromBytes, never through tr,
 * and are put into the translated sentence afterwards.
 */
#include "ui/texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <optional>

#include "core/file_system.h"
#include "ui/bytes.h"

namespace quelvar::ui {
namespace {

// The translation context of these texts.
class Reports {
  Q_DECLARE_TR_FUNCTIONS(Reports)
};

// The program's words for the refusals no system error names; null for a system error.
QString FaultMeaning(const std::error_code& error) {
  const std::optional<core::RenameFault> fault = core::FaultOf(error);
  // The null string is the signal that ReasonText tests with isNull(); an empty but non-null one
  // would be shown as a blank reason.
  if (!fault) return {};
  switch (*fault) {
    case core::RenameFault::kMovedMeanwhile:
      return Reports::tr("the file was moved or removed meanwhile");
    case core::RenameFault::kLostByFileSystem:
      return Reports::tr("the file is gone: the file system lost it while refusing the rename");
    case core::RenameFault::kNameNotHeld:
      return Reports::tr(
          "this disk cannot hold that name (no \"*/:<>?\\| or control characters, no space or "
          "full stop at the end)");
    case core::RenameFault::kTakenByEarlierRow:
      return Reports::tr("another listed file will take this name first");
    case core::RenameFault::kFolderReplacedMeanwhile:
      return Reports::tr(
          "another program moved or replaced the folder meanwhile, so nothing is done in it");
    case core::RenameFault::kFolderReplacedMidway:
      return Reports::tr(
          "another program moved or replaced the folder during this rename, so nothing more is "
          "done in it; every name the file was given is kept, the new name too");
    case core::RenameFault::kFolderReplacedAfterMoveAside:
      return Reports::tr(
          "another program moved or replaced the folder during this rename, so nothing more is "
          "done in it; the folder the rename began in holds the file under the new name and under "
          "a temporary name quelvar-….tmp");
    case core::RenameFault::kOldNameMovedAway:
      return Reports::tr(
          "another program moved the old name elsewhere meanwhile: the file has the new name and "
          "the one it was moved to");
    case core::RenameFault::kFinishedCaseChange:
      return Reports::tr(
          "an earlier run was stopped while changing the letter case of this name, and this run "
          "finished it");
    case core::RenameFault::kOldNameMovedOrRemoved:
      return Reports::tr(
          "another program moved or removed the old name meanwhile: if it was moved, the file "
          "also has the name it was moved to");
    // This case shares the sentence after the switch, which also ends the function for a value
    // outside the enumeration. Without a default label, compilers can warn when a new fault has no
    // case here.
    case core::RenameFault::kReplacedMeanwhile:
      break;
  }
  return Reports::tr(
      "another program saved a new file under the old name meanwhile; that file keeps the old "
      "name, and the new name holds the file as it was");
}

}  // namespace

// tr() takes the number for %n as an int, so a std::size_t count goes through ClampToInt first,
// here and in the other texts with %n.
QString FilesText(std::size_t count) { return Reports::tr("%n files", nullptr, ClampToInt(count)); }

QString StoppedSearchText(std::size_t count) {
  return Reports::tr("%n files (search stopped)", nullptr, ClampToInt(count));
}

QString SearchingText(std::size_t count) {
  return Reports::tr("Searching… %n files", nullptr, ClampToInt(count));
}

QString ReasonText(const std::error_code& error) {
  // Walk faults are settled first: FaultMeaning knows only rename faults, so one of these would
  // otherwise fall through to error.message().
  if (core::WalkFaultOf(error)) {
    return Reports::tr(
        "looks the same as a folder already read, which this file system cannot tell apart from "
        "it: not read again");
  }
  QString meaning = FaultMeaning(error);
  if (meaning.isNull()) return FromBytes(error.message());
  // For a rename fault, a positive value is also read as a system error number. A value of 13
  // gives the system's text for 13, then "; " and the program's words; a value of 0 or below gives
  // the program's words alone.
  if (error.value() <= 0) return meaning;
  return FromBytes(std::system_category().message(error.value())) + "; " + meaning;
}

QString ReportText(const core::RenameReport& report) {
  switch (report.outcome) {
    case core::RenameOutcome::kRenamed: {
      QString text = Reports::tr("%1 renamed OK").arg(FromBytes(report.new_path));
      // What another program did meanwhile goes beside the specified words, never instead.
      if (report.note) text += QStringLiteral("; ") + ReasonText(report.note);
      return text;
    }
    case core::RenameOutcome::kNotFound:
      return Reports::tr("File: %1 not found").arg(FromBytes(report.old_path));
    case core::RenameOutcome::kRefused:
      break;
  }
  // Both values go into one arg() call, which fills the places in a single pass. With chained
  // calls, a path such as "a%2.mp3" would have its own "%2" replaced by the reason.
  QString text = Reports::tr("%1 rename failed with error : %2")
                     .arg(FromBytes(report.new_path), ReasonText(report.error));
  if (!report.stranded_path.empty()) {
    text += Reports::tr("; the file is now %1").arg(FromBytes(report.stranded_path));
  }
  return text;
}

QString CheckCountText(std::size_t not_found, std::size_t refused) {
  QString text = Reports::tr("%n would be refused", nullptr, ClampToInt(refused));
  // Only the not-found part is left out at zero; the refused part is shown even then. 0 and 0 give
  // "0 would be refused", 3 and 0 give "3 not found · 0 would be refused".
  if (not_found == 0) return text;
  return Reports::tr("%n not found", nullptr, ClampToInt(not_found)) +
         QString::fromUtf8(" \u00b7 ") + text;
}

QString RunningWhileClosingText(bool undo, std::size_t done, std::size_t total) {
  QLocale locale;
  if (locale.language() == QLocale::C) locale = QLocale(QLocale::English);  // "1,234", not "1234"
  const QString done_text = locale.toString(static_cast<qulonglong>(done));
  const QString total_text = locale.toString(static_cast<qulonglong>(total));
  if (undo) {
    return Reports::tr("Undo Rename is running: %1 of %2 done. Stop and close?")
        .arg(done_text, total_text);
  }
  return Reports::tr("Rename is running: %1 of %2 done. Stop and close?")
      .arg(done_text, total_text);
}

QString RunSummaryText(const RowOutcomes::Counts& counts, std::size_t total) {
  // Refused and missing files count as handled, so failures alone do not make a run look stopped.
  // With 5 renamed and 1 refused, a total of 6 gives the full summary and a total of 10 gives
  // "Stopped after 6 of 10". A total of 0 gives the summary with three zeros.
  if (counts.handled() < total) {
    return Reports::tr("Stopped after %1 of %2")
        .arg(QString::number(counts.handled()), QString::number(total));
  }
  return Reports::tr("%1 renamed · %2 refused · %3 not found")
      .arg(QString::number(counts.renamed), QString::number(counts.refused),
           QString::number(counts.not_found));
}

}  // namespace quelvar::ui
