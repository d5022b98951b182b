/*
 * Picks one shipped language from the user's ordered wishes and keeps its translators installed in
 * the application. SystemLanguage feeds the system's list through ChooseLanguage, whose result
 * goes to a Translations object; an empty result installs nothing. The application object must
 * exist before that object is made.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quelvar::app {

const QStringList& ShippedLanguages() {
  static const QStringList languages = {"de", "es", "fr",    "it", "ja",
                                        "nl", "pl", "pt_BR", "ru", "zh_CN"};
  return languages;
}

QString ChooseLanguage(const QStringList& ui_languages) {
  for (const QString& wanted : ui_languages) {
    // QLocale turns "de-AT" into "de_AT", the underscore form used in the shipped list. That name
    // is not shipped, but its first section "de" is, so "de" is returned.
    const QLocale locale(wanted);
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) return {};
    QString name = locale.name();  // "de_DE", "pt_BR", "zh_CN"
    QString language = name.section('_', 0, 0);
    if (ShippedLanguages().contains(name)) return name;
    if (ShippedLanguages().contains(language)) return language;
    for (const QString& shipped : ShippedLanguages()) {
      const QLocale other(shipped);
      if (other.language() == locale.language() && other.script() == locale.script()) {
        return shipped;
      }
    }
  }
  return {};
}

Translations::Translations(const QString& language) : language_(language) {
  if (language.isEmpty()) return;
  // The flag is set only when both loading and installing succeed, and the destructor relies on
  // it.
  own_installed_ = own_.load("quelvar_" + language, ":/translations") &&
                   QCoreApplication::installTranslator(&own_);
  // Without Qt's own, its buttons stay English; the window's texts are translated all the same.
  qt_installed_ =
      (qt_.load("qtbase_" + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
       qt_.load("qtbase_" + language, ":/translations")) &&
      QCoreApplication::installTranslator(&qt_);
}

// Runs before the translator members are destroyed, so the application lets go of them while they
// still exist.
Translations::~Translations() {
  if (qt_installed_) QCoreApplication::removeTranslator(&qt_);
  if (own_installed_) QCoreApplication::removeTranslator(&own_);
}

QString SystemLanguage() { return ChooseLanguage(QLocale::system().uiLanguages()); }

}  // namespace quelvar::app
