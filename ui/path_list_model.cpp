#include "ui/path_list_model.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <utility>

#include "core/messages.h"
#include "core/rename_files.h"
#include "ui/bytes.h"
#include "ui/plain_text.h"

namespace quelvar::ui {
namespace {

QIcon OutcomeIcon(RowOutcome outcome) {
  QStyle* style = QApplication::style();
  switch (outcome) {
    case RowOutcome::kRenamed:
    case RowOutcome::kRenamedBack:
      return style->standardIcon(QStyle::SP_DialogApplyButton);
    case RowOutcome::kNotFound:
      return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case RowOutcome::kRefused:
      return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case RowOutcome::kNone:
      break;
  }
  return {};
}

}  // namespace

void PathListModel::ReplaceAll(core::FileList paths) {
  beginResetModel();
  paths_ = std::move(paths);
  outcomes_ = RowOutcomes();
  endResetModel();
}

void PathListModel::SetOutcomes(RowOutcomes outcomes) {
  outcomes_ = std::move(outcomes);
  outcomes_.rows.resize(paths_.size(), RowOutcome::kNone);
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}

int PathListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // A view cannot show more rows than an int counts; the walk never comes near that.
  return ClampToInt(paths_.size());
}

RowOutcome PathListModel::OutcomeAt(std::size_t row) const {
  return row < outcomes_.rows.size() ? outcomes_.rows[row] : RowOutcome::kNone;
}

// The run's sentence for the row, as its report said it.
QString PathListModel::OutcomeText(std::size_t row) const {
  core::RenameReport renamed;
  switch (OutcomeAt(row)) {
    case RowOutcome::kNone:
      return {};
    case RowOutcome::kRenamed:
      renamed.new_path = core::ReplaceExtension(paths_[row], outcomes_.new_extension);
      return FromBytes(core::RenameReportText(renamed));
    case RowOutcome::kRenamedBack:
      renamed.new_path = std::string(paths_[row]);
      return FromBytes(core::RenameReportText(renamed));
    case RowOutcome::kNotFound:
    case RowOutcome::kRefused:
      break;
  }
  const auto text = outcomes_.texts.find(row);
  return text == outcomes_.texts.end() ? QString() : FromBytes(text->second);
}

QVariant PathListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return FromBytes(paths_[row]);
    case Qt::ToolTipRole: {
      const QString outcome = OutcomeText(row);
      const QString path = FromBytes(paths_[row]);
      return PlainToolTip(outcome.isEmpty() ? path : path + '\n' + outcome);
    }
    case Qt::DecorationRole: {
      const RowOutcome outcome = OutcomeAt(row);
      if (outcome == RowOutcome::kNone) return {};
      QIcon& icon = icons_[static_cast<std::size_t>(outcome)];
      if (icon.isNull()) icon = OutcomeIcon(outcome);
      return icon;
    }
    case Qt::AccessibleDescriptionRole: {
      const QString outcome = OutcomeText(row);
      return outcome.isEmpty() ? QVariant() : outcome;
    }
    default:
      return {};
  }
}

}  // namespace quelvar::ui
