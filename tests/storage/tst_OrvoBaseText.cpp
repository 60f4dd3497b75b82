#include "storage/OrvoBaseText.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

namespace {
// Answers every lookup with "<context>|<source>", so a test sees in which
// context each text was asked for.
class ContextTranslator : public QTranslator
{
public:
    // Ignores disambiguation and count, so asking for "&Copy" in context "QLineEdit" returns
    // "QLineEdit|&Copy".
    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override
    {
        return QString::fromUtf8(context) + '|' + QString::fromUtf8(sourceText);
    }
    // No file is loaded, so the base class would count the translator as empty; since it answers
    // every lookup, it says it is not.
    bool isEmpty() const override { return false; }
};

// A translation of the program's own context only, as a language file has it.
class LanguageTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override
    {
        // An empty answer counts as no translation, so texts of Qt's contexts keep their source
        // text; the check of Save below relies on this.
        if (qstrcmp(context, "OrvoBaseText") != 0)
            return QString();
        if (qstrcmp(sourceText, "Duplizieren") == 0)
            return QStringLiteral("Duplicate");
        if (qstrcmp(sourceText, "DE") == 0)
            return QStringLiteral("EN");
        // "Bearbeiten" has no entry, so it stays German under this translator.
        return QString();
    }
    bool isEmpty() const override { return false; }
};
} // namespace

class TestOrvoBaseText : public QObject
{
    Q_OBJECT

private slots:
    void sourceTextAndContext_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("context");
        const QString platform = "QPlatformTheme", lineEdit = "QLineEdit", own = "OrvoBaseText",
                      preview = "QPrintPreviewDialog", fileDialog = "QFileDialog";
        const QList<QPair<QString, QString>> rows = {
            {"Save", platform},
            {"Open", platform},
            {"Close", platform},
            {"Delete", lineEdit},
            {"Cancel", platform},
            {"&Copy", lineEdit},
            {"Cu&t", lineEdit},
            {"&Paste", lineEdit},
            {"Discard", platform},
            {"Ok", platform},
            {"Duplizieren", own},
            {"Bearbeiten", own},
            {"Help", platform},
            {"Print", preview},
            {"Printer", "QPrintWidget"},
            {"Print Preview", preview},
            {"Reglement", own},
            {"Browse...", own},
            {QString::fromUtf8("Prüfen"), own},
            {"Abort", platform},
            {"Tauschen", own},
            {"%1 already exists.\nDo you want to replace it?", fileDialog},
            {"Are sure you want to delete '%1'?", fileDialog},
            {"DE", own},
        };
        // The row index becomes the id, so 24 rows cover ids 0 to 23 and 24 is the first id
        // outside the table.
        for (int id = 0; id < rows.size(); ++id)
            QTest::addRow("%d", id) << id << rows.at(id).first << rows.at(id).second;
    }

    void sourceTextAndContext()
    {
        QFETCH(int, id);
        QFETCH(QString, source);
        QFETCH(QString, context);
        const auto textId = static_cast<OrvoBaseText::OrvoBaseText_enum>(id);
        // With no translator installed, every text comes back exactly as its source.
        QCOMPARE(OrvoBaseText::text(textId), source);

        ContextTranslator translator;
        QCoreApplication::installTranslator(&translator);
        const QString asked = OrvoBaseText::text(textId);
        // Removed before the comparison, so a failing row does not leave the translator installed
        // for the rows and tests that follow.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(asked, context + '|' + source);
    }

    void outsideTheTableIsUntranslatedQuestionMarks()
    {
        ContextTranslator translator;
        QCoreApplication::installTranslator(&translator);
        for (int id : {24, -1, 1000})
            QCOMPARE(OrvoBaseText::text(static_cast<OrvoBaseText::OrvoBaseText_enum>(id)),
                     QString("????"));
        QCoreApplication::removeTranslator(&translator);
    }

    void changeOfLanguageRelabels()
    {
        // No translator is installed yet, so the language code reads as its source, "DE".
        QCOMPARE(OrvoBaseText::text(OrvoBaseText::LanguageCode), QString("DE"));

        LanguageTranslator translator;
        QCoreApplication::installTranslator(&translator);
        QCOMPARE(OrvoBaseText::text(OrvoBaseText::Duplicate), QString("Duplicate"));
        QCOMPARE(OrvoBaseText::text(OrvoBaseText::LanguageCode), QString("EN"));
        QCOMPARE(OrvoBaseText::text(OrvoBaseText::Edit), QString("Bearbeiten"));
        QCOMPARE(OrvoBaseText::text(OrvoBaseText::Save), QString("Save"));

        // Each call to text looks up again, so removing the translator takes effect at once with
        // no cached labels.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(OrvoBaseText::text(OrvoBaseText::Duplicate), QString("Duplizieren"));
        QCOMPARE(OrvoBaseText::text(OrvoBaseText::LanguageCode), QString("DE"));
    }
};

QTEST_MAIN(TestOrvoBaseText)
#include "tst_OrvoBaseText.moc"
