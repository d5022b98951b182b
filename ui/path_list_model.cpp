#include "ui/path_list_model.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>
#include <QStyle>
#include <utility>

#include "core/rename_files.h"
#include "ui/bytes.h"
#include "ui/plain_text.h"
#include "ui/texts.h"

namespace quelvar::ui {
namespace {

// Where the file name begins in `path`: after its last path delimiter.
std::size_t NameStart(std::string_view path) {
#ifdef Q_OS_WIN
  const std::size_t separator = path.find_last_of("\\/");
#else
  const std::size_t separator = path.find_last_of('/');
#endif
  return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace

PathListModel::PathListModel(QObject* parent)
    : QAbstractListModel(parent),
      paths_(std::make_shared<const core::FileList>()),
      check_(new NewNamesCheck(this)) {
  connect(check_, &NewNamesCheck::Advanced, this, &PathListModel::CountRefused);
  connect(check_, &NewNamesCheck::Finished, this, &PathListModel::CheckChanged);
}

void PathListModel::ReplaceAll(core::FileList paths) {
  beginResetModel();
  paths_ = std::make_shared<const core::FileList>(std::move(paths));
  ++list_identity_;
  outcomes_ = RowOutcomes();
  endResetModel();
  if (new_names_shown_) StartCheck();
}

void PathListModel::ShowNewNames(bool shown) {
  if (shown == new_names_shown_) return;
  new_names_shown_ = shown;
  if (shown && !check_stopped_) {
    StartCheck();
  } else {
    check_->Cancel();
    emit CheckChanged();
  }
  AllRowsChanged();
}

void PathListModel::SetNewExtension(std::string new_extension) {
  if (new_extension == new_extension_) return;
  new_extension_ = std::move(new_extension);
  if (!new_names_shown_ || check_stopped_) return;
  StartCheck();
  AllRowsChanged();
}

void PathListModel::StopCheck() {
  check_stopped_ = true;
  if (!new_names_shown_) return;
  check_->Cancel();
  would_be_refused_ = 0;
  would_not_be_found_ = 0;
  emit CheckChanged();
  AllRowsChanged();
}

void PathListModel::CheckAgain() {
  check_stopped_ = false;
  if (!new_names_shown_) return;
  StartCheck();
  AllRowsChanged();
}

void PathListModel::StartCheck() {
  would_be_refused_ = 0;
  would_not_be_found_ = 0;
  check_->Start(paths_, new_extension_);
  emit CheckChanged();
}

void PathListModel::CountRefused(std::size_t first, std::size_t end) {
  // A row the last run renamed is under its new name now: Rename would not find it, and the
  // count says so, as the run would.
  for (std::size_t row = first; row < end; ++row) {
    const Verdict verdict = check_->VerdictAt(row);
    if (verdict == Verdict::kGone) {
      ++would_not_be_found_;
    } else if (WouldBeRefused(verdict)) {
      ++would_be_refused_;
    }
  }
  emit dataChanged(index(ClampToInt(first)), index(ClampToInt(end - 1)),
                   {Qt::DecorationRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
  emit CheckChanged();
}

PathListModel::CheckState PathListModel::Check() const {
  return {.running = check_->IsRunning(),
          .finished = check_->IsFinished(),
          .checked = check_->Checked(),
          .would_be_refused = would_be_refused_,
          .would_not_be_found = would_not_be_found_,
          .failure = check_->Failure()};
}

void PathListModel::AllRowsChanged() {
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}

void PathListModel::SetOutcomes(RowOutcomes outcomes) {
  outcomes_ = std::move(outcomes);
  outcomes_.rows.resize(paths_->size(), RowOutcome::kNone);
  AllRowsChanged();
}

int PathListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // A view cannot show more rows than an int counts; the walk never comes near that.
  return ClampToInt(paths_->size());
}

RowOutcome PathListModel::OutcomeAt(std::size_t row) const {
  return row < outcomes_.rows.size() ? outcomes_.rows[row] : RowOutcome::kNone;
}

// The run's sentence for the row, as its report said it.
QString PathListModel::OutcomeText(std::size_t row) const {
  const auto text = outcomes_.texts.find(row);
  if (text != outcomes_.texts.end()) return FromBytes(text->second);  // also a rename's note
  core::RenameReport renamed;
  switch (OutcomeAt(row)) {
    case RowOutcome::kNone:
      return {};
    case RowOutcome::kRenamed:
      renamed.new_path = core::ReplaceExtension((*paths_)[row], outcomes_.new_extension);
      return ReportText(renamed);
    case RowOutcome::kRenamedBack:
      renamed.new_path = std::string((*paths_)[row]);
      return ReportText(renamed);
    case RowOutcome::kNotFound:
    case RowOutcome::kRefused:
      break;
  }
  return {};
}

// The name the row's file would get: its file name with the new extension (and whatever a
// delimiter in the extension would add).
QString PathListModel::NewName(std::size_t row) const {
  const std::string_view path = (*paths_)[row];
  return FromBytes(
      std::string_view(core::ReplaceExtension(path, new_extension_)).substr(NameStart(path)));
}

// What the check found for the row, in a sentence: its new name, and why Rename would refuse it.
QString PathListModel::VerdictText(std::size_t row) const {
  QString new_name = tr("New name: %1").arg(NewName(row));
  QString reason;
  switch (check_->VerdictAt(row)) {
    case Verdict::kUnchecked:
    case Verdict::kWouldRename:
      return new_name;
    case Verdict::kGone:
      reason = tr("Rename would not find it: the file is gone");
      break;
    case Verdict::kEntryExists:
      reason = tr("Rename would refuse it: an entry of that name already exists");
      break;
    case Verdict::kDelimiter:
      reason = tr("Rename would refuse it: the new extension holds a path delimiter");
      break;
    case Verdict::kOther:
      reason = tr("Rename would refuse it: %1").arg(FromBytes(check_->ReasonAt(row).message()));
      break;
  }
  return new_name + '\n' + reason;
}

// The row's outcome in the last run and, with the new names shown, what the check found.
QString PathListModel::RowDescription(std::size_t row) const {
  QStringList lines;
  const QString outcome = OutcomeText(row);
  if (!outcome.isEmpty()) lines << outcome;
  // A row the last run renamed has its new name in its outcome, and no file at its old path.
  if (new_names_shown_ && OutcomeAt(row) != RowOutcome::kRenamed) lines << VerdictText(row);
  return lines.join('\n');
}

QIcon PathListModel::Icon(RowOutcome outcome) const {
  QIcon& icon = icons_[static_cast<std::size_t>(outcome)];
  if (icon.isNull()) icon = OutcomeMark(outcome);
  return icon;
}

QVariant PathListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return FromBytes((*paths_)[row]);
    case Qt::ToolTipRole: {
      const QString description = RowDescription(row);
      const QString path = FromBytes((*paths_)[row]);
      return PlainToolTip(description.isEmpty() ? path : path + '\n' + description);
    }
    case Qt::DecorationRole: {
      const RowOutcome outcome = OutcomeAt(row);
      if (outcome != RowOutcome::kNone) return Icon(outcome);
      // The mark Rename would give the row: not found, or refused.
      const Verdict verdict = check_->VerdictAt(row);
      if (new_names_shown_ && WouldBeRefused(verdict)) {
        return Icon(verdict == Verdict::kGone ? RowOutcome::kNotFound : RowOutcome::kRefused);
      }
      return {};
    }
    case Qt::AccessibleDescriptionRole: {
      const QString description = RowDescription(row);
      return description.isEmpty() ? QVariant() : description;
    }
    case NewNameRole:
      return new_names_shown_ ? NewName(row) : QVariant();
    default:
      return {};
  }
}

}  // namespace quelvar::ui
