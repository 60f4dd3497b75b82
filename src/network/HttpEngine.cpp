/*
 * Sends queued HTTP requests one at a time through a single network manager and hands each answer
 * to the receiver that asked for it. Each request is a TxData with a serial number; takeHead marks
 * the queue head as in flight, and httpResponse retries a failed head after a pause, delivers it
 * to the receiver's slot or through the finished signal, and dequeues it. Downloads are streamed
 * into a ".part" file that is renamed to the target once complete. A single-shot timer aborts a
 * reply that makes no progress. The mutex guards the queue, which shrinks when a receiver is
 * destroyed.
 */
#include "network/HttpEngine.h"

#include "network/FailedReply.h"
#include "network/InvalidReply.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>

// Created without a parent on the first call to instance; quit clears it.
HttpEngine* HttpEngine::m_instance = nullptr;

namespace {
const char* const FILENAME = "FILENAME";
// Progress writes to the partial file only once this many bytes are buffered; any smaller
// remainder is written when the reply finishes.
const int PART_CHUNK = 4096;
// Pauses in milliseconds before the next send, after a delivered answer or after a failed try.
const int PAUSE_AFTER_SUCCESS = 100;
const int PAUSE_AFTER_FAILURE = 1000;

// For "list.zip" this gives "list.zip.part".
QString partFile(const QString& target)
{
    return target + ".part";
}

QString methodName(QNetworkAccessManager::Operation operation)
{
    switch (operation) {
    case QNetworkAccessManager::HeadOperation:
        return "HEAD";
    case QNetworkAccessManager::GetOperation:
        return "GET";
    case QNetworkAccessManager::PutOperation:
        return "PUT";
    case QNetworkAccessManager::PostOperation:
        return "POST";
    case QNetworkAccessManager::DeleteOperation:
        return "DEL";
    case QNetworkAccessManager::CustomOperation:
        return "CUSTOM";
    default:
        return "???";
    }
}

// Appends what the reply holds to the partial file; false when not all of it
// could be written.
bool appendToPart(QNetworkReply* reply, const QString& target)
{
    QFile part(partFile(target));
    // Append mode lets each chunk continue the file, which prepareDownload has removed before the
    // first chunk.
    if (!part.open(QIODevice::Append))
        return false;
    const QByteArray data = reply->readAll();
    return part.write(data) == data.size() && part.flush();
}

// The name of the receiver's method in a slot text such as
// "1dataFromHttp(QNetworkReply *)".
QByteArray receiverMethod(const QByteArray& slot)
{
    // For "1dataFromHttp(QNetworkReply *)": cut at the bracket this gives "1dataFromHttp", and
    // dropping the digits gives "dataFromHttp".
    QString name = QString::fromLatin1(slot);
    const int bracket = name.indexOf('(');
    if (bracket > 0)
        name.truncate(bracket);
    name.remove(QRegularExpression("\\d+"));
    return name.trimmed().toLatin1();
}
} // namespace

// The single-shot timer is the inactivity watchdog; on aboutToQuit, quit deletes the manager
// before the application ends.
HttpEngine::HttpEngine(QObject* parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    m_timer.setSingleShot(true);
    connect(m_manager, &QNetworkAccessManager::finished, this, &HttpEngine::httpResponse);
    connect(&m_timer, &QTimer::timeout, this, &HttpEngine::timeout);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &HttpEngine::quit);
}

HttpEngine::~HttpEngine()
{
    quit();
}

HttpEngine* HttpEngine::instance()
{
    if (!m_instance)
        m_instance = new HttpEngine;
    return m_instance;
}

// Used by send for every https URL: TLS 1.2 or later, and the peer's certificate must be verified.
QSslConfiguration HttpEngine::secureConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return configuration;
}

QNetworkRequest HttpEngine::agentRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", "Tarv-HttpEngine");
    return request;
}

// The new TxData belongs to the caller until it is queued, refused or deleted.
HttpEngine::TxData* HttpEngine::makeRequest(const QNetworkRequest& request, int operation,
                                            QObject* receiver, const char* slot)
{
    auto* data = new TxData;
    data->request = request;
    data->operation = operation;
    data->receiver = receiver;
    data->slot = slot;
    return data;
}

// Without a target file, the reply's body is handed to the receiver instead of being saved.
void HttpEngine::get(const QUrl& url, QObject* receiver, const char* slot)
{
    download(url, QString(), receiver, slot);
}

// A target that cannot be cleared stops the request before it is queued; sendFromQueue checks the
// target again just before sending.
void HttpEngine::download(const QUrl& url, const QString& target, QObject* receiver,
                          const char* slot)
{
    TxData* data = makeRequest(agentRequest(url), TxData::GET, receiver, slot);
    data->targetFile = target;
    if (!prepareDownload(target)) {
        refuseDownload(data);
        return;
    }
    queue(data, "HttpEngine::get");
}

// The receiver of a download that cannot start still hears of it, once the
// caller's call has returned, so that it can close its progress display and
// tell the user.
void HttpEngine::refuseDownload(TxData* data)
{
    if (!slotValid(*data)) {
        delete data;
        return;
    }
    auto* reply = new FailedReply(data->request.url(), QNetworkReply::ContentAccessDenied,
                                  tr("Die Datei kann nicht heruntergeladen werden!"), this);
    reply->setProperty(FILENAME, data->targetFile);
    // If the receiver is destroyed before the timer fires, the guard turns it null and deliver
    // drops the reply.
    const QPointer<QObject> receiverAlive(data->receiver);
    // A zero timer runs the delivery only after the caller's call has returned to the event loop.
    QTimer::singleShot(0, this, [this, data, reply, receiverAlive] {
        data->receiver = receiverAlive.data();
        deliver(*data, reply);
        reply->deleteLater();
        delete data;
    });
}

void HttpEngine::post(const QUrl& url, const QUrlQuery& query)
{
    post(url, query.toString(QUrl::FullyEncoded).toUtf8());
}

// With no receiver, deliver hands the answer out through the finished signal.
void HttpEngine::post(const QUrl& url, const QByteArray& body)
{
    QNetworkRequest request = agentRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    TxData* data = makeRequest(request, TxData::POST, nullptr, nullptr);
    data->body = body;
    enqueueData(data);
}

void HttpEngine::put(const QNetworkRequest& request, const QByteArray& body, QObject* receiver,
                     const char* slot)
{
    TxData* data = makeRequest(request, TxData::PUT, receiver, slot);
    data->body = body;
    queue(data, "HttpEngine::put");
}

// A request whose slot does not fit is dropped here, noted only in the debug log.
void HttpEngine::queue(TxData* data, const char* logName)
{
    if (!slotValid(*data)) {
        delete data;
        return;
    }
    qDebug().noquote() << logName << data->request.url().toString();
    enqueueData(data);
}

// Only a request that arrives at an empty queue starts sending; otherwise the pending nextAfter of
// the current request picks up the queue.
void HttpEngine::enqueueData(TxData* data)
{
    bool wasEmpty = false;
    {
        QMutexLocker lock(&m_mutex);
        wasEmpty = m_queue.isEmpty();
        data->serial = ++m_lastSerial;
        m_queue.append(data);
    }
    if (wasEmpty) {
        m_retries = 0;
        sendFromQueue();
    }
}

// Removes the head that was just delivered; the next head starts with no tries counted.
void HttpEngine::dequeueData()
{
    QMutexLocker lock(&m_mutex);
    if (!m_queue.isEmpty())
        delete m_queue.takeFirst();
    m_retries = 0;
}

// Deletes every queued request; a reply already in flight is left alone.
void HttpEngine::clear()
{
    QMutexLocker lock(&m_mutex);
    qDeleteAll(m_queue);
    m_queue.clear();
}

// No receiver or no slot counts as valid, and both are cleared so the answer goes out through
// finished. mid(1) drops the leading code digit of a SLOT text. The slot must accept finished's
// arguments and exist on the receiver; UniqueConnection keeps one destroyed connection per
// receiver, however many requests it has.
bool HttpEngine::slotValid(TxData& data)
{
    if (!data.receiver || data.slot.isEmpty()) {
        data.receiver = nullptr;
        data.slot.clear();
        return true;
    }
    const QByteArray method = QMetaObject::normalizedSignature(data.slot.mid(1).constData());
    if (!QMetaObject::checkConnectArgs("finished(QNetworkReply*)", method.constData()) ||
        data.receiver->metaObject()->indexOfMethod(method.constData()) < 0) {
        qDebug("HttpEngine::get: receiver method is not compatible, ignoring request");
        data.receiver = nullptr;
        data.slot.clear();
        return false;
    }
    connect(data.receiver, &QObject::destroyed, this, &HttpEngine::objectDeleted,
            Qt::UniqueConnection);
    return true;
}

// Both the target and its partial file must be absent or removable, so a new download never
// appends to an old partial file; a directory or symlink in either place stops it with one message
// that lists each problem.
bool HttpEngine::prepareDownload(const QString& target)
{
    if (target.isEmpty())
        return true;
    QString message;
    for (const QString& path : {target, partFile(target)}) {
        const QFileInfo info(path);
        // A dangling symlink does not exist as a file but is still a symlink, so it is caught here
        // too.
        if (!info.exists() && !info.isSymLink())
            continue;
        if (!info.isFile() || info.isSymLink())
            message += "<br>" + tr("%1 existiert, ist aber keine Datei!").arg(asRichText(path));
        else if (!QFile::remove(path))
            message +=
                "<br>" +
                tr("%1 existiert, kann aber nicht überschrieben werden!").arg(asRichText(path));
    }
    if (message.isEmpty())
        return true;
    message += "<br><br>" + tr("Die Datei kann nicht heruntergeladen werden!");
    OrvoMessageBox::ask(nullptr, QMessageBox::Information, "Download", message, QMessageBox::Ok);
    return false;
}

// The head is copied under the lock because objectDeleted may delete the queue entry while the
// reply is out; m_inFlight keeps its serial so httpResponse can recognise it. While a request is
// active, nothing more is taken, so only one reply is ever in flight.
bool HttpEngine::takeHead(TxData& copy)
{
    QMutexLocker lock(&m_mutex);
    if (m_active) {
        qDebug(">>>>>>>>>>>  HttpEngine::sendFromQueue  called, while active <<<<<<<<<<<<<<<<<<");
        return false;
    }
    if (m_queue.isEmpty())
        return false;
    copy = *m_queue.first();
    m_inFlight = copy.serial;
    m_active = true;
    return true;
}

// True only while the head is still the request that was sent; false once it was removed or the
// queue was cleared.
bool HttpEngine::headInFlight(TxData& copy)
{
    QMutexLocker lock(&m_mutex);
    if (m_queue.isEmpty() || m_queue.first()->serial != m_inFlight)
        return false;
    copy = *m_queue.first();
    return true;
}

// After quit the manager is null and nothing more is sent.
void HttpEngine::sendFromQueue()
{
    TxData data;
    if (!m_manager || !takeHead(data))
        return;
    if (!prepareDownload(data.targetFile)) {
        handleAtOnce(new FailedReply(data.request.url(), QNetworkReply::ContentAccessDenied,
                                     tr("Die Datei kann nicht heruntergeladen werden!"), this),
                     data.targetFile);
        return;
    }
    if (!m_httpEnabled) {
        handleAtOnce(new InvalidReply(data.request.url(), this), data.targetFile);
        return;
    }
    m_reply = send(data);
    logSent(data);
    if (m_reply) {
        // No limit on buffering: progress drains the buffer into the partial file.
        m_reply->setReadBufferSize(0);
        m_reply->setProperty(FILENAME, data.targetFile);
        connect(m_reply, &QNetworkReply::downloadProgress, this, &HttpEngine::progress);
        connect(m_reply, &QNetworkReply::uploadProgress, this, &HttpEngine::progress);
    }
    // Restarted by every progress signal, so only a silent reply is aborted.
    m_timer.start(m_timeout);
}

// A reply that failed before reaching the network: no further tries, handled
// like the last try of a request.
void HttpEngine::handleAtOnce(QNetworkReply* reply, const QString& target)
{
    reply->setProperty(FILENAME, target);
    m_reply = reply;
    m_retries = m_maxRetries;
    httpResponse(reply);
}

// A URL without a scheme is given the scheme file; an unknown operation yields no reply.
QNetworkReply* HttpEngine::send(TxData& data)
{
    QUrl url = data.request.url();
    if (url.scheme().isEmpty()) {
        url.setScheme("file");
        data.request.setUrl(url);
    }
    if (url.scheme().compare("https", Qt::CaseInsensitive) == 0)
        data.request.setSslConfiguration(secureConfiguration());
    switch (data.operation) {
    case TxData::PUT:
        return m_manager->put(data.request, data.body);
    case TxData::POST:
        return m_manager->post(data.request, data.body);
    case TxData::GET:
        return m_manager->get(data.request);
    default:
        return nullptr;
    }
}

void HttpEngine::logSent(const TxData& data) const
{
    qDebug("HttpEngine::sendFromQueue  m_reply = %p", static_cast<void*>(m_reply));
    if (!m_reply) {
        qDebug().noquote() << data.request.url().toString() << "FAILED";
        return;
    }
    qDebug().noquote() << methodName(m_reply->operation()) << data.request.url().toString();
    for (const QByteArray& header : data.request.rawHeaderList())
        qDebug().noquote() << header << data.request.rawHeader(header);
    if (!data.body.isEmpty())
        qDebug().noquote() << "-----  content ---------" << '\n' << data.body;
}

// Any progress restarts the watchdog, so a slow but moving transfer survives. With 3000 bytes
// buffered nothing is written yet; with 5000 bytes all of them go to the partial file, and
// downloadProgress reports that file's size.
void HttpEngine::progress()
{
    m_timer.start(m_timeout);
    QNetworkReply* reply = m_reply;
    if (!reply || reply->error() != QNetworkReply::NoError)
        return;
    const QString target = reply->property(FILENAME).toString();
    if (target.isEmpty())
        return;
    qDebug().noquote() << "saveAs" << target << reply->bytesAvailable() << "/" << reply->size();
    if (reply->bytesAvailable() < PART_CHUNK)
        return;
    if (!appendToPart(reply, target)) {
        qDebug("writing part. failed ");
        // Aborting ends the reply with an error, which httpResponse treats as a failed try.
        if (!reply->isFinished())
            reply->abort();
        return;
    }
    emit downloadProgress(target, QFileInfo(partFile(target)).size());
}

// The aborted reply still finishes through the manager, so httpResponse counts it as a failed try.
void HttpEngine::timeout()
{
    qDebug("HttpEngine::timeout() m_reply=%p", static_cast<void*>(m_reply));
    if (m_reply && !m_reply->isFinished())
        m_reply->abort();
}

// Writes the last buffered bytes and renames the partial file; after a failed write the partial
// file is removed.
bool HttpEngine::storeDownload(QNetworkReply* reply, const QString& target)
{
    qDebug().noquote() << "FINALE saveAs" << target << reply->bytesAvailable() << "/"
                       << reply->size();
    if (!appendToPart(reply, target)) {
        QFile::remove(partFile(target));
        return false;
    }
    return QFile::rename(partFile(target), target);
}

void HttpEngine::httpResponse(QNetworkReply* reply)
{
    qDebug("HttpEngine::httpResponse(%p) %p", static_cast<void*>(reply),
           static_cast<void*>(m_reply));
    m_timer.stop();
    QNetworkReply* current = m_reply;
    // Clearing the current reply first makes a second call for the same reply return at once.
    m_reply = nullptr;
    if (!current) {
        qDebug(">>>>>>>>>>>>>><< void HttpEngine::httpResponse  called twice !!! "
               "<<<<<<<<<<<<<<<<<<< ");
        return;
    }
    const QString target = current->property(FILENAME).toString();
    const bool networkFailed = current->error() != QNetworkReply::NoError;
    const bool fileFailed = !networkFailed && !target.isEmpty() && !storeDownload(current, target);
    TxData head;
    const bool ours = headInFlight(head);
    const bool failed = networkFailed || fileFailed;
    // Only the request still at the head is retried; the head stays queued, and after the pause
    // sendFromQueue sends it again. With a maximum of 3, the first and second failed tries are
    // retried and the third is delivered.
    if (failed && ours && ++m_retries < m_maxRetries) {
        m_active = false;
        nextAfter(PAUSE_AFTER_FAILURE);
        current->deleteLater();
        return;
    }
    qDebug("HttpEngine::httpResponse finished error=%d", current->error());
    QNetworkReply* delivered = current;
    if (fileFailed) {
        // The reply itself reports success; its receiver must not take the
        // missing file for a finished download.
        delivered =
            new FailedReply(current->url(), QNetworkReply::UnknownContentError,
                            tr("Die Datei %1 konnte nicht gespeichert werden.").arg(target), this);
        delivered->setProperty(FILENAME, target);
        current->deleteLater();
    }
    // When the head is no longer the sent request, nobody is waiting on a slot, so the reply goes
    // out through finished.
    if (ours) {
        deliver(head, delivered);
        dequeueData();
    } else {
        emit finished(delivered);
    }
    m_active = false;
    nextAfter(failed ? PAUSE_AFTER_FAILURE : PAUSE_AFTER_SUCCESS);
    // Deleted once control returns to the event loop, so a receiver may use the reply only during
    // its call.
    delivered->deleteLater();
}

// An empty slot means the finished signal; a receiver destroyed meanwhile gets nothing; otherwise
// the slot is called at once, by name, with the reply.
void HttpEngine::deliver(const TxData& data, QNetworkReply* reply)
{
    if (data.slot.isEmpty()) {
        emit finished(reply);
        return;
    }
    qDebug("special processing required");
    if (!data.receiver) {
        qDebug("receiver was deleted, ignoring data ...");
        return;
    }
    QMetaObject::invokeMethod(data.receiver, receiverMethod(data.slot).constData(),
                              Qt::DirectConnection, Q_ARG(QNetworkReply*, reply));
}

void HttpEngine::nextAfter(int pauseMs)
{
    QTimer::singleShot(pauseMs, this, &HttpEngine::sendFromQueue);
}

void HttpEngine::objectDeleted(QObject* object)
{
    qDebug("object %p will be deleted now", static_cast<void*>(object));
    QMutexLocker lock(&m_mutex);
    // Walking backwards keeps the indexes that are still to be visited valid while entries are
    // taken out.
    for (int i = m_queue.size() - 1; i >= 0; --i) {
        TxData* data = m_queue.at(i);
        if (data->receiver != object)
            continue;
        // The request in flight stays queued with no receiver, and its tries are maxed, so its
        // answer is not retried, deliver drops it, and dequeueData removes it.
        if (i == 0 && m_active && data->serial == m_inFlight) {
            qDebug("resetting receiver for current request ...");
            data->receiver = nullptr;
            m_retries = m_maxRetries;
            continue;
        }
        qDebug("removing request (%d) ...", i);
        delete m_queue.takeAt(i);
        // A removed head gives way to a new head that starts with no tries counted.
        if (i == 0)
            m_retries = 0;
    }
}

void HttpEngine::quit()
{
    qDebug("HttpEngine::quit()");
    if (m_instance == this)
        m_instance = nullptr;
    clear();
    // The current reply is forgotten before the manager goes; the manager is disconnected first,
    // so no finished signal reaches httpResponse while it is deleted.
    m_reply = nullptr;
    m_timer.stop();
    if (m_manager) {
        m_manager->disconnect(this);
        delete m_manager;
        m_manager = nullptr;
    }
}

// Asks whether internet access may be used and stores a Yes or No answer under HTTP_enabled.
void HttpEngine::enableHttp()
{
    const QString text =
        tr("Bei <b>neueren Linuxversionen</b> kann es bei der Initialisierung der "
           "Internetverbindung zum <b>Programmabsturz</b> kommen.<br>"
           "Weiter Informationen finden Sie unter <b>Details</b>.<p>"
           "Sollte es zum Programmabsturz kommen, wird der Internetzugriff automatisch "
           "deaktiviert.<p>Wollen Sie den <b>Internetzugriff</b> erlauben?");
    const QString details =
        tr("Das Problem liegt an OpenSSL.\n\nZur Lösung bitte in der Datei     "
           "/etc/ssl/openssl.cnf \nfolgende Einträge wie dargestellt auskommentieren\n(ein # an "
           "den Zeilenfang einfügen)\n\n[openssl_init]\n# providers = provider_sect\n# ssl_conf "
           "= ssl_sect\n"
           "\nHinweise: \n  - Wenn die Datei nicht existiert, sollte es auch keine Probleme "
           "geben.\n  - Es werden root-Rechte benötigt.\n");
    OrvoMessageBox::Options options;
    options.detailedText = details;
    // Nobody's answer stores nothing: the question comes again.
    options.keepingButton = QMessageBox::Cancel;
    const QMessageBox::StandardButton answer = OrvoMessageBox::askWithOptions(
        nullptr, QMessageBox::Critical, tr("Internetzugriff"), text, options,
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Cancel)
        QSettings().setValue("HTTP_enabled", answer == QMessageBox::Yes);
}
