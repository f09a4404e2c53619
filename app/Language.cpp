// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

namespace {

const QString english = QStringLiteral("en");

QString catalogue(const QString &language)
{
    return QStringLiteral(":/i18n/sonamiru_%1.qm").arg(language);
}

} // namespace

QString preferredLanguage(const QStringList &uiLanguages, const QStringList &catalogued)
{
    for (const QString &tag : uiLanguages) {
        // "ja", "ja-JP", "ja_JP.UTF-8", "en-Latn-US": the language is before
        // the first separator.
        const QString language = tag.section(u'-', 0, 0).section(u'_', 0, 0).section(u'.', 0, 0).toLower();
        if (language == english || catalogued.contains(language))
            return language;
    }
    return english;
}

QStringList cataloguedLanguages()
{
    // sonamiru_ja.qm, ...; a build without Qt's translation tools has none.
    // Matched by hand: a name filter would compile a regular expression.
    QStringList languages;
    const QString prefix = QStringLiteral("sonamiru_"), suffix = QStringLiteral(".qm");
    for (const QString &file : QDir(QStringLiteral(":/i18n")).entryList(QDir::Files)) {
        if (file.startsWith(prefix) && file.endsWith(suffix))
            languages << file.mid(prefix.size()).chopped(suffix.size());
    }
    return languages;
}

QString loadTranslations()
{
    // Qt reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG, in that order.
    const QString language = preferredLanguage(QLocale::system().uiLanguages(), cataloguedLanguages());
    if (language == english)
        return language;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(catalogue(language))) {
        delete translator;
        return english;
    }
    QCoreApplication::installTranslator(translator);
    return language;
}
