// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QStringList>

// The language the program speaks in: Japanese where the desktop prefers it
// to English, English otherwise. What is being learned (the characters, the
// captions of keys, groups and tabs, the window title) is the same in both.
enum class Language { English, Japanese };

// The first of the user's languages, most wanted first as
// QLocale::uiLanguages() lists them ("ja-JP", "en"), that the program
// speaks; English where it speaks none of them.
Language preferredLanguage(const QStringList &uiLanguages);

// Loads the catalogue of the desktop's language into the application where
// that language needs one (English is the source), and says which language
// it speaks now.
Language loadTranslations();
