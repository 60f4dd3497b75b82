#pragma once

#include "storage/ReglementDB.h"

class OrvoDB;

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTranslator>

class OrvoAction;
class OrvoDialog;
class QAbstractButton;
class QActionGroup;
class QDialog;
class QDir;
class QMenu;
class QMessageBox;
class QPushButton;
class QSocketNotifier;
class QTimer;
class TooltipEater;

// The main window every program of the family derives from. It sets the
// application's identity (which keys the platform settings), builds the
// menus all programs share, decides once per run whether the program runs in
// touch mode, applies font, style, name format and decimal separator, turns
// termination signals into an orderly close, refuses to close while an editor
// holds unsaved edits, settles the editors before the database takes another
// file, and offers help, about boxes, tutorials and tool tips.
//
// The subclass adds its own entries into the shared menus by menu order key
// and calls init() at the end of its construction.
class ApplicationWindow : public QMainWindow
{
    Q_OBJECT

public:
    // helpFile null: appName followed by "Help.html".
    ApplicationWindow(const QString& appName, const QString& version, const char* helpFile,
                      bool useReglement);
    ~ApplicationWindow() override;

    // Whether the program runs in touch mode; decided on the first call.
    static bool supportsTouch();
    static QString getMenuBarText(int key);

    // Finishes the window: labels, stored settings, size.
    virtual void init();

    // Installs Qt's and the program's texts of the language the platform
    // settings name (the default one before any choice), from its folder
    // in the program's folder, into the caller's translators: for what the
    // program asks before its window loads the language's texts itself,
    // such as the question of a second start.
    static void translateBeforeWindow(const QString& appName, const QDir& programFolder,
                                      QTranslator& qtTexts, QTranslator& programTexts);

    // The handler of the termination signals: hands them to the GUI thread.
    static void sendSignal(int signal);

    // The registration database: the alternative file when one is set (the
    // user is told so every time), else file in the user's private folder,
    // which is created.
    static QString getFullDBName(const char* file);
    // The same for this program's own database file.
    static QString getFullDBName();
    static bool usesAlternativeDB();
    // Closes every editor before the database leaves its file, each as the
    // user closes it: unsaved edits are saved into the editor's own file or
    // given up, as the user answers. False when the user keeps an editor
    // open, or when one runs modally (a box then says so); the editors not
    // yet reached stay open.
    static bool settleEditors();
    // Makes file (empty: the standard file) the database of db, carrying
    // the language settings over; unless forced, the editors are settled
    // first. When the file cannot be used, db returns to the file it had
    // and the error is shown.
    static bool switchDB(OrvoDB& db, const QString& file, bool force);
    // The start-up examination of the registration database: creates it when
    // it could not be opened (keeping an unusable file under another name)
    // and reports files that may only be read.
    bool checkCreateDB(OrvoDB& db);
    // The user's "Open": another file as alternative database, as new
    // database, or copied over the standard file. True when db now works on
    // another file. The chosen file is tested in probe, a closed database
    // object of db's kind, so that db, and every window showing it, stays
    // on the file in use until the user has chosen.
    bool open(OrvoDB& db, OrvoDB& probe);

public slots:
    // Switches to the language of this code; null or empty: the stored one,
    // or the language dialog when none is stored.
    void setLanguage(const QString* lang);
    void setLanguage();
    // Relabels every keyed entry of the shared menus.
    virtual void languageChanged();
    virtual void about();
    virtual void chooseFont();

    void about(const QString& extra);
    void styleSelected(QAction* action);
    void nameFormatSelected(QAction* action);
    void dezimalTrennerSelected(QAction* action);
    // Marks the choices of the menus as the settings hold them, after a
    // choice the settings refused.
    void markStoredChoices();
    void setupColors();
    void toggleFullScreen();
    void tellCloseFailed();
    void signal_handler(int fd);
    void help();
    void aboutQt();
    void tutorials();
    void chooseLang();
    void languageSelected(QAbstractButton* button);
    // Copies the database file in use to a file the user names.
    bool saveAs();
    void toggleVirtualStore();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The window closes, its editors settled: what it tells the user then is
    // read before the other windows close with it.
    virtual void closing() {}
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void createLangDialog();
    void setLangButton(const QString& code, QPushButton* button);
    // Makes the font the application font; open windows grow to fit it.
    void useFont(const QFont& font);

    QMenu* m_helpMenu = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_settingsMenu = nullptr;
    QMenu* m_toolsMenu = nullptr;
    QMenu* m_applicationMenu = nullptr;
    QMenu* m_nameFormatMenu = nullptr;
    QMenu* m_decimalMenu = nullptr;
    ReglementDB m_reglement;
    QString m_helpFile;
    QAction* m_tooltipAction = nullptr;
    OrvoAction* m_aboutAction = nullptr;
    // The registration database opened at start; set once by the subclass.
    QString m_dbName;
    QSocketNotifier* m_signalNotifier = nullptr;
    // Closes the other windows shortly after this one has closed.
    QTimer* closeAllTimer = nullptr;
    QMessageBox* m_languageHint = nullptr;
    QString m_language;
    QActionGroup* m_nameFormatGroup = nullptr;
    QActionGroup* m_decimalGroup = nullptr;
    QString m_chosenLanguage;
    QDialog* m_langDialog = nullptr;
    QPushButton* m_langButton = nullptr;
    bool m_useReglement;
    // The Windows file-access workaround; this program never offers it.
    QAction* m_virtualStoreAction = nullptr;
    QTranslator m_qtTranslator;
    QTranslator m_appTranslator;

    static int m_signalFd[2];
    // The virtual keyboard's input context. Qt creates it itself when the
    // environment asks for it; its public interface offers no way to reach
    // it, so this stays null and the keyboard gets no messages of ours.
    static QObject* m_virtualKeyboard;

private:
    void setCSS();
    void installSigHandler();
    // The orderly close a termination signal asks for.
    void closeAtSignal();
    static void cancelQuestions();
    void buildMenus();
    void buildSettingsMenu();
    void buildHelpMenu();
    QMenu* addMenuBarMenu(int key);
    QMenu* addSubMenu(QMenu* menu, int key);
    QActionGroup* addChoices(QMenu* menu, std::initializer_list<int> keys);
    QList<QAction*> keyedActions() const;
    void showWhenFilled(QMenu* menu);
    void fitToScreen();
    bool closeEditors();
    static bool askTouchOrKeyboard();
    QString storedLanguage() const;
    void takeDefaultLanguageWithoutChoice();
    void openReglement();
    void warnIfOutdated();
    void loadTranslations();
    static void installTranslations(const QDir& folder, const QString& programFile,
                                    QTranslator& qtTexts, QTranslator& programTexts);
    void showLanguageHint();
    bool askFallbackLanguage();
    bool createDB(OrvoDB& db);
    bool openWhenFree(OrvoDB& db);
    bool reportNotCreated(const QString& path);
    bool replaceStandardDB(OrvoDB& db, const QString& file);
    static QString standardDBName(const char* file);
    // Brings the open editors to the front, an edited one last, which is
    // returned (else the last one; null without an editor).
    static QWidget* editorsInFront();
    // Every editor window not yet closed, guarded: closing one may end
    // another.
    static QList<QPointer<OrvoDialog>> editors();
    QString askBackupTarget();
    // The database file the user chooses to open; empty when none. The
    // dialog is gone once this returns.
    QString askDatabaseFile();
    // Tests the chosen file, which another program's lock makes wait, with
    // the busy cursor shown meanwhile.
    static bool probeFile(OrvoDB& probe, const QString& file);

    TooltipEater* m_tooltipEater = nullptr;
};
