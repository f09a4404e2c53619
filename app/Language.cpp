// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

Language preferredLanguage(const QStringList &uiLanguages)
{
    for (const QString &tag : uiLanguages) {
        // "ja", "ja-JP", "ja_JP.UTF-8", "en-Latn-US": the language is before
        // the first separator.
        const QString language = tag.section(u'-', 0, 0).section(u'_', 0, 0).section(u'.', 0, 0).toLower();
        if (language == u"ja")
            return Language::Japanese;
        if (language == u"en")
            return Language::English;
    }
    return Language::English;
}

Language loadTranslations()
{
    // Qt reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG, in that order.
    if (preferredLanguage(QLocale::system().uiLanguages()) != Language::Japanese)
        return Language::English;
    auto *translator = new QTranslator(QCoreApplication::instance());
    // Built into the program; a build without Qt's translation tools has
    // none, and speaks English.
    if (!translator->load(QStringLiteral(":/i18n/sonamiru_ja.qm"))) {
        delete translator;
        return Language::English;
    }
    QCoreApplication::installTranslator(translator);
    return Language::Japanese;
}
