// A server of the office's network: a mariadbd of the test's own, reached over TCP.

#include "app/SharedServer.h"

#include "app/Office.h"
#include "app/PrivateServer.h"
#include "app/ServerRights.h"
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

namespace ledgora::app {
namespace {

const char *const officeRights = "SELECT, INSERT, UPDATE, DELETE, CREATE, DROP, LOCK TABLES";

quint16 freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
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
        ASSERT_EQ(QProcess::execute("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "3", "-subj",
                                                "/CN=localhost", "-keyout", file("key.pem"), "-out", file("ca.pem")}),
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
    SharedServer foreign(address("?ca=/etc/hostname"), "open sesame");
    EXPECT_FALSE(foreign.start());
    EXPECT_TRUE(foreign.error().contains("(TLS)")) << foreign.error().toStdString();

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
