// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

// The language the program speaks in: the first of the desktop's languages
// that it has a catalogue for, or English, the language of its source
// texts. What is being learned (the characters, the captions of keys,
// groups and tabs, the window title) is the same in every language.

// The first of the user's languages, most wanted first as
// QLocale::uiLanguages() lists them ("ja-JP", "en"), that is English or
// one of the catalogued languages ("ja"); English where there is none.
// Languages are named by their code alone: "en", "ja".
QString preferredLanguage(const QStringList &uiLanguages, const QStringList &catalogued);

// The languages that have a catalogue built into the program.
QStringList cataloguedLanguages();

// Loads the catalogue of the desktop's language into the application where
// that language needs one, and says which language it speaks now.
QString loadTranslations();
