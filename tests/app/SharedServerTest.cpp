// A server of the office's network: a mariadbd of the test's own, reached over TCP.

#include "app/SharedServer.h"

#include "app/Descriptor.h"
#include "app/Office.h"
#include "app/PrivateServer.h"
#include "app/ServerRights.h"
#include "app/care/Restore.h"
#include "store/Connection.h"
#include "support/Print.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <mysql.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

namespace ledgora::app {
namespace {

const char *const officeRights = "SELECT, INSERT, UPDATE, DELETE, CREATE, DROP, LOCK TABLES";

quint16 freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

/// A server that is not the office's: it greets with one method, and then asks for the password by another.
class FalseServer
{
public:
    FalseServer(QByteArray greeting, QByteArray method) : m_greeting(std::move(greeting)), m_method(std::move(method))
    {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t size = sizeof address;
        auto *named = reinterpret_cast<sockaddr *>(&address);
        EXPECT_TRUE(::bind(m_listener.number(), named, size) == 0 && ::listen(m_listener.number(), 1) == 0
                    && ::getsockname(m_listener.number(), named, &size) == 0);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    FalseServer(const FalseServer &) = delete;
    FalseServer &operator=(const FalseServer &) = delete;
    ~FalseServer() { answer(); }

    quint16 port() const { return m_port; }
    /// What the client sent when it was asked, "" when it went away.
    QByteArray answer()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_answer;
    }

private:
    void serve()
    {
        const Descriptor client(::accept(m_listener.number(), nullptr, nullptr));
        const QByteArray salt("abcdefgh");
        const QByteArray rest("ijklmnopqrst");
        // Capabilities: the protocol of today with named methods, no TLS.
        send(client, 0,
             "\x0a"
             "10.11.6-MariaDB"
                 + QByteArray(1, 0) + QByteArray("\x01\0\0\0", 4) + salt + QByteArray(1, 0)
                 + QByteArray("\x0b\x82\x2d\x02\0\x08\0\x15", 8) + QByteArray(10, 0) + rest + QByteArray(1, 0)
                 + m_greeting + QByteArray(1, 0));
        if (receive(client).isEmpty())
            return;
        send(client, 2, "\xfe" + m_method + QByteArray(1, 0) + salt + rest + QByteArray(1, 0));
        m_answer = receive(client);
    }
    static void send(const Descriptor &client, char serial, const QByteArray &content)
    {
        const QByteArray packet = QByteArray(1, char(content.size())) + QByteArray(2, 0) + serial + content;
        EXPECT_EQ(::send(client.number(), packet.constData(), size_t(packet.size()), MSG_NOSIGNAL), packet.size());
    }
    static QByteArray receive(const Descriptor &client)
    {
        QByteArray bytes(4096, 0);
        const ssize_t length = ::recv(client.number(), bytes.data(), size_t(bytes.size()), 0);
        return bytes.first(std::max<ssize_t>(length, 0));
    }

    Descriptor m_listener{::socket(AF_INET, SOCK_STREAM, 0)};
    QByteArray m_greeting, m_method, m_answer;
    quint16 m_port = 0;
    std::thread m_thread;
};

TEST(FalseServer, GetsNoPasswordThatItCouldRead)
{
    const QString shown = "The database server 127.0.0.1 asks for the password in a way that would show it to a false "
                          "server. Its administrator can give the user mysql_native_password or ed25519; "
                          "caching_sha2_password needs the server's authority in the address (ca=FILE).";
    const char *const native = "mysql_native_password";
    const struct
    {
        const char *greeting, *method, *options;
        bool isAnswered;
        QString fault;
    } cases[] = {
        {native, native, "", true, "does not answer"},
        {"caching_sha2_password", native, "", true, "does not answer"},
        {native, "mysql_clear_password", "", false, shown},
        {native, "mysql_clear_password", "?tls=required", false, shown},
        {native, "dialog", "", false, shown},
        {native, "mysql_old_password", "", false, shown},
        {native, "sha256_password", "", false, shown},
        {native, "caching_sha2_password", "", false, shown},
        {native, "caching_sha2_password", "?ca=/etc/hostname", false, "(TLS)"},
    };
    for (const auto &c : cases) {
        FalseServer server(c.greeting, c.method);
        ServerAddress address;
        const QString text = QStringLiteral("mysql://clerk@127.0.0.1:%1/ledgora").arg(server.port());
        ASSERT_EQ(readAddress(text + c.options, address), "");
        SharedServer office(address, "open sesame");
        EXPECT_FALSE(office.start());
        EXPECT_TRUE(office.error().contains(c.fault)) << office.error().toStdString();
        EXPECT_EQ(!server.answer().isEmpty(), c.isAnswered) << c.greeting << c.method << c.options;
        EXPECT_FALSE(server.answer().contains("sesame")) << c.method;
    }
}

class SharedServerTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<QTemporaryDir>();
        {
            PrivateServer first({.dataFolder = s_folder->path()});
            ASSERT_TRUE(first.start()) << first.error().toStdString();
        }
        for (const char *name : {"other", "ca"})
            ASSERT_EQ(QProcess::execute("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "3",
                                                    "-subj", "/CN=localhost", "-keyout", file("key.pem"), "-out",
                                                    file(QLatin1String(name) + ".pem")}),
                      0);
        s_port = freePort();
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    void TearDown() override { stopServer(); }

    /// Starts the server; "root" comes through its socket and makes the users.
    void startServer(bool tls)
    {
        QStringList arguments{"--no-defaults",
                              "--datadir=" + file("server/data"),
                              "--socket=" + file("s.sock"),
                              "--port=" + QString::number(s_port),
                              "--bind-address=127.0.0.1",
                              "--lower-case-table-names=1",
                              "--pid-file=" + file("s.pid")};
        if (::geteuid() == 0)
            arguments << "--user=root";
        if (tls)
            arguments << "--ssl-cert=" + file("ca.pem") << "--ssl-key=" + file("key.pem");
        m_process.setStandardErrorFile(file("log"));
        m_process.start("/usr/sbin/mariadbd", arguments);
        ASSERT_TRUE(QTest::qWaitFor([this] { return run({"Select 1"}); }, 30'000));
        ASSERT_TRUE(run({"Create Or Replace User clerk Identified By 'open sesame'",
                         QStringLiteral("Grant %1 On ledgora.* To clerk").arg(officeRights),
                         "Grant Reload On *.* To clerk", "Create Or Replace User guest Identified By 'open sesame'",
                         "Grant Select, Insert On ledgora.* To guest"}));
    }
    void stopServer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        m_process.waitForFinished();
    }

    static bool run(const QStringList &statements)
    {
        MYSQL *handle = mysql_init(nullptr);
        const QByteArray socket = QFile::encodeName(file("s.sock"));
        bool done = mysql_real_connect(handle, nullptr, "root", nullptr, nullptr, 0, socket.constData(), 0) != nullptr;
        for (const QString &statement : statements)
            done = done && mysql_query(handle, statement.toUtf8().constData()) == 0;
        mysql_close(handle);
        return done;
    }

    static ServerAddress address(const QString &options = {})
    {
        ServerAddress address;
        EXPECT_EQ(readAddress(QStringLiteral("mysql://clerk@localhost:%1/ledgora%2").arg(s_port).arg(options), address),
                  "");
        return address;
    }
    static QString file(const QString &name) { return s_folder->filePath(name); }

    static QString cipher(SharedServer &server)
    {
        MYSQL *handle = server.connectOffice();
        if (!handle)
            return server.error();
        Connection db(handle);
        Recordset rows = db.Open("Show Session Status Like 'Ssl_cipher'");
        const QString name = rows.next() ? rows.text(1) : QString();
        mysql_close(handle);
        return name;
    }

    static inline std::unique_ptr<QTemporaryDir> s_folder;
    static inline quint16 s_port = 0;
    QProcess m_process;
};

TEST_F(SharedServerTest, OfficeWorksThereAndTheWayIsEncryptedWhereTheServerOffersIt)
{
    startServer(true);
    SharedServer secure(address(), "open sesame");
    ASSERT_TRUE(secure.start()) << secure.error().toStdString();
    EXPECT_NE(cipher(secure), "");
    EXPECT_EQ(secure.place(), "ledgora on localhost");

    SharedServer verified(address("?ca=" + file("ca.pem")), "open sesame");
    EXPECT_TRUE(verified.start()) << verified.error().toStdString();
    // No certificate, the one of another authority, and the right one for another name.
    ServerAddress byNumber = address("?ca=" + file("ca.pem"));
    byNumber.host = "127.0.0.1";
    for (const ServerAddress &where : {address("?ca=/etc/hostname"), address("?ca=" + file("other.pem")), byNumber}) {
        SharedServer foreign(where, "open sesame");
        EXPECT_FALSE(foreign.start());
        EXPECT_TRUE(foreign.error().contains("(TLS)")) << foreign.error().toStdString();
    }

    Office office(file("clerk"), "C", std::make_unique<SharedServer>(address(), "open sesame"));
    ASSERT_TRUE(office.open()) << office.error().toStdString();
    EXPECT_TRUE(office.connection().Execute("Insert Into GST_Series Values (1,'B',2024,'A/','P')"));
    EXPECT_FALSE(QDir(file("clerk/server")).exists()) << "no server of its own";
    stopServer();
    EXPECT_EQ(office.keepConnected(), Office::Server::Away);
    startServer(true);
    EXPECT_EQ(office.keepConnected(), Office::Server::Reopened);
    EXPECT_EQ(office.connection().Open("Select * From GST_Series").recordCount(), 1);
}

/// The statements that the page for administrators tells, each on a line of its own.
QStringList documentedStatements()
{
    QFile page(QStringLiteral(LEDGORA_SOURCES "/docs/shared-server.md"));
    EXPECT_TRUE(page.open(QIODevice::ReadOnly));
    QStringList statements;
    const QStringList parts = QString::fromUtf8(page.readAll()).split("```");
    for (const QString &part : parts) {
        if (part.startsWith("sql\n"))
            statements << part.mid(4).split(";\n", Qt::SkipEmptyParts);
    }
    return statements;
}

TEST_F(SharedServerTest, ClerksWorkAndTheKeeperBacksUpAndRestoresWithTheDocumentedRights)
{
    startServer(true);
    ASSERT_TRUE(run({"Drop Database ledgora"}));
    ASSERT_TRUE(run(documentedStatements()));
    const auto opened = [&](const char *user) {
        ServerAddress where = address("?tls=required");
        where.user = user;
        auto office = std::make_unique<Office>(file("shared"), "", std::make_unique<SharedServer>(where, "..."));
        EXPECT_TRUE(office->open()) << office->error().toStdString();
        return office;
    };
    auto clerk = opened("ram");
    ASSERT_TRUE(clerk->connection().Execute("Insert Into GST_Series Values (1,'B',2024,'A/','P')"));
    const auto keeper = opened("keeper");
    const OfficeData data{keeper->connection(), keeper->hostCode(), keeper->dataFolder()};
    ASSERT_EQ(makeBackup(data, file("copy.ledgora"), unwatched()), "");
    EXPECT_EQ(makeBackup({clerk->connection(), "C", clerk->dataFolder()}, file("clerk.ledgora"), unwatched()),
              "The database user may not make the database ledgora_scratch, in which backups are proved. The "
              "administrator can allow it (docs/shared-server.md).");
    ASSERT_TRUE(clerk->connection().Execute("Delete From GST_Series"));
    EXPECT_EQ(restoreBackup(data, file("copy.ledgora"), unwatched()).fault,
              "The office is open in another program. Close it there first.");
    clerk.reset();
    EXPECT_EQ(restoreBackup(data, file("copy.ledgora"), unwatched()).fault, "");
    EXPECT_EQ(keeper->connection().Open("Select * From GST_Series").recordCount(), 1);
}

TEST_F(SharedServerTest, ServerWithoutTlsIsTakenUnlessTheOfficeAsksForIt)
{
    startServer(false);
    SharedServer open(address(), "open sesame");
    ASSERT_TRUE(open.start()) << open.error().toStdString();
    EXPECT_EQ(cipher(open), "");
    EXPECT_EQ(open.place(), "ledgora on localhost, not encrypted");
    SharedServer strict(address("?tls=required"), "open sesame");
    EXPECT_FALSE(strict.start());
    EXPECT_TRUE(strict.error().contains("(TLS)")) << strict.error().toStdString();
}

TEST_F(SharedServerTest, FaultsAreToldInWordsWithoutThePassword)
{
    startServer(true);
    struct Case
    {
        QString user, database, password, text;
    };
    const Case cases[] = {
        {"clerk", "ledgora", "wrong one",
         "The database server localhost refuses the user \"clerk\": wrong name or password."},
        {"clerk", "nowhere", "open sesame",
         "The database server localhost has no database \"nowhere\" for the user \"clerk\"."},
        {"guest", "ledgora", "open sesame",
         "The user \"guest\" lacks rights on the database server localhost: UPDATE, DELETE, CREATE, DROP, LOCK TABLES, "
         "RELOAD."},
    };
    for (const Case &c : cases) {
        ServerAddress where = address();
        where.user = c.user;
        where.database = c.database;
        SharedServer server(where, c.password.toUtf8());
        EXPECT_FALSE(server.start());
        EXPECT_EQ(server.error(), c.text);
        EXPECT_EQ(server.wasRefused(), c.password != "open sesame");
    }
    stopServer();
    SharedServer nobody(address(), "open sesame");
    EXPECT_FALSE(nobody.start());
    EXPECT_TRUE(nobody.error().startsWith("The database server localhost does not answer:"));
}

TEST(ServerRights, GrantsAreReadAsServersWriteThem)
{
    const struct
    {
        QStringList grants;
        QString missing;
    } cases[] = {
        {{"GRANT ALL PRIVILEGES ON *.* TO `root`@`localhost` WITH GRANT OPTION"}, ""},
        {{"GRANT RELOAD ON *.* TO `c`@`%` IDENTIFIED BY PASSWORD '*x'",
          "GRANT ALL PRIVILEGES ON `office`.* TO `c`@`%`"},
         ""},
        {{"GRANT ALL PRIVILEGES ON `office`.* TO `c`@`%`"}, "RELOAD"},
        {{"GRANT RELOAD ON *.* TO `c`@`%`", "GRANT ALL PRIVILEGES ON `off\\_ice`.* TO `c`@`%`"},
         "SELECT INSERT UPDATE DELETE CREATE DROP LOCK TABLES"},
        {{"GRANT RELOAD, SELECT, INSERT, UPDATE, DELETE ON *.* TO `c`@`%`",
          "GRANT CREATE, DROP, LOCK TABLES ON `OFF%`.* TO `c`@`%`"},
         ""},
        {{"GRANT USAGE ON *.* TO `c`@`%`", "GRANT SELECT ON `office`.`gst_billm` TO `c`@`%`"},
         "SELECT INSERT UPDATE DELETE CREATE DROP LOCK TABLES RELOAD"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(missingRights(c.grants, "office").join(' '), c.missing) << c.grants.join('\n').toStdString();
}

TEST(ServerAddress, IsReadWholeOrRefusedWithoutRepeatingIt)
{
    const struct
    {
        const char *text, *again, *fault;
    } cases[] = {
        {"mysql://ram@10.0.0.5/office", "mysql://ram@10.0.0.5/office", ""},
        {"mysql://ram%40home@server:3307/office?tls=required&ca=/etc/ca.pem",
         "mysql://ram%40home@server:3307/office?tls=required&ca=/etc/ca.pem", ""},
        {"mysql://ram:secret@server/office", "",
         "a password does not belong into the server's address; give a password file"},
        {"server/office", "", "a server's address reads mysql://user@server/database"},
        {"mysql://server/office", "",
         "a server's address names user, server and database: mysql://user@server/database"},
        {"mysql://ram@server", "", "a server's address names user, server and database: mysql://user@server/database"},
        {"mysql://ram@server/office?ssl=1", "", "behind a server's address only tls=required and ca=FILE are known"},
    };
    for (const auto &c : cases) {
        ServerAddress address;
        EXPECT_EQ(readAddress(c.text, address), c.fault) << c.text;
        if (!*c.fault) {
            EXPECT_EQ(address.text(), c.again);
        }
    }
}

TEST(PasswordFile, IsTakenOnlyWhenNobodyElseCanReadIt)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("password");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(" open sesame \r\nsecond line\n");
    file.close();
    QString fault;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(passwordFrom(path, fault), " open sesame ");
    EXPECT_EQ(fault, "");
    file.setPermissions(QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_EQ(passwordFrom(path, fault), "");
    EXPECT_EQ(fault, "The password file [" + path + "] can be read by others. It must have the mode 0600.");
    EXPECT_EQ(passwordFrom(folder.filePath("none"), fault), "");
    EXPECT_EQ(fault, "The password file [" + folder.filePath("none") + "] can not be read.");
}

} // namespace
} // namespace ledgora::app
