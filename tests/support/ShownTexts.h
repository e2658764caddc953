#pragma once
// The texts a dialog shows its user: its title, the labels, buttons (and their tool tips),
// group titles, tab titles, list headers, combo box entries and field hints of every widget
// visible in it, and the texts of its actions (the entries of its context menus). Accelerator
// marks ("&") are removed. Used to check that a dialog speaks Romanian only.

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

#include <ostream>

// Test failures show a text as the text itself.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline QStringList ShownTexts(QWidget& dialog) {
    QStringList texts;
    auto add = [&texts](QString text) {
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        if (!text.trimmed().isEmpty())
            texts << text.trimmed();
    };
    add(dialog.windowTitle());
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&dialog))
            continue;
        add(w->toolTip());
        if (auto* label = qobject_cast<QLabel*>(w))
            add(label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            add(group->title());
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i));
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            add(edit->placeholderText());
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
        else if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                if (!header->isSectionHidden(i))
                    add(header->model()->headerData(i, header->orientation()).toString());
    }
    for (QAction* action : dialog.findChildren<QAction*>())
        add(action->text());
    return texts;
}

// The words of the texts that are English words of the Qt dialogs (a text may say "OK").
inline QStringList EnglishWords(const QStringList& texts) {
    static const QSet<QString> english = {
        "name",      "size",        "type",     "date",        "modified", "kind",
        "directory", "directories", "folder",   "folders",     "look",     "file",
        "files",     "back",        "forward",  "parent",      "create",   "new",
        "list",      "detail",      "view",     "show",        "hidden",   "delete",
        "rename",    "remove",      "open",     "save",        "cancel",   "choose",
        "computer",  "recent",      "places",   "print",       "printer",  "output",
        "options",   "properties",  "copies",   "collate",     "reverse",  "duplex",
        "color",     "grayscale",   "paper",    "orientation", "portrait", "landscape",
        "page",      "pages",       "margins",  "left",        "right",    "top",
        "bottom",    "undo",        "redo",     "cut",         "copy",     "paste",
        "select",    "all",         "yes",      "no",          "close",    "apply",
        "reset",     "help",        "discard",  "ignore",      "retry",    "abort",
        "unknown",   "drive",       "shortcut", "find",        "go",       "up",
        "of",        "to",          "the",      "is",          "are",      "you",
        "want",      "replace",     "already",  "exists",      "details",  "hide",
        "step",      "scroll",      "here",     "edge",        "insert",   "character",
        "control",   "sidebar"};
    QStringList found;
    for (const QString& text : texts)
        for (const QString& word :
             text.split(QRegularExpression(QStringLiteral("[^A-Za-z]+")), Qt::SkipEmptyParts))
            if (english.contains(word.toLower()))
                found << word + QStringLiteral(" (") + text + QStringLiteral(")");
    return found;
}
