// The program in the user's language: its own translations and Qt's.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

namespace quelvar::app {

// The languages the program ships, as Qt names locales ("de", "pt_BR", "zh_CN").
const QStringList& ShippedLanguages();

// The shipped language for a user who reads `ui_languages` in that order (QLocale's
// uiLanguages(): "de-DE", "fr", ...), or an empty string for English, the language the program is
// written in. English anywhere in the list ends the search there; a language in another region
// takes the shipped one of the same language and script ("pt-PT" takes pt_BR, "zh-TW" does not
// take zh_CN).
QString ChooseLanguage(const QStringList& ui_languages);

// The translators of one language (from ChooseLanguage), installed into the application while
// this object lives: the program's own, compiled in, and Qt's qtbase one for the standard buttons
// and dialogs, from Qt's translations folder or, for a static Qt, compiled in. Nothing is
// installed for English.
class Translations {
 public:
  explicit Translations(const QString& language);
  ~Translations();
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;

  // The language's own translation was found (always true for English).
  bool Complete() const { return language_.isEmpty() || own_installed_; }
  // Qt's translation of the language was found too.
  bool HasQtTranslation() const { return qt_installed_; }

 private:
  QString language_;
  QTranslator own_;
  QTranslator qt_;
  bool own_installed_ = false;
  bool qt_installed_ = false;
};

// The language the system asks for (QLocale::system().uiLanguages()), through ChooseLanguage.
QString SystemLanguage();

}  // namespace quelvar::app
