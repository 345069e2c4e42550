/*
 * Exercises the fiscal rules from end to end: the list of item types, the list of CFOP pairs, the
 * tables that store them, the standard package, the editor and the loading of the IBPT rates. A
 * rule starts as a record, becomes a fixed-width line that Guarda substitutes, and lies in
 * fc_regraw1 (types) or fc_regraw2 (pairs) until Carregar turns it back. A refusal is an EAbort
 * whose text is read through mensagens or Recusa. The fixture's database already holds the
 * standard package, so a test that counts its own rows has to delete those first.
 */
#include "FiscalTeste.h"

#include "fiscal/RegrasFiscais.h"
#include "fiscal/AcoesFiscal.h"
#include "fiscal/escrituracao/Escrituracao.h"
#include "fiscal/nfe/GanchosNf.h"
#include "frame/app/Acoes.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Escolhas.h"
#include "maintenance/schema/AtuBancoDados.h"
#include "maintenance/schema/Banco.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>

class RegrasTeste : public FiscalTeste {};

TEST_F(RegrasTeste, TiposValidadosEOrdenados)
{
    tFisco_RegraTipo tipos;
    // The message ends with Tipo alone, so Tributo 1, CFOP 102 and a zero CfopOutros pass the same
    // check.
    EXPECT_THROW(tipos.Adicionar({QStringLiteral("20"), 1, 102, 0}), EAbort);
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Regra fiscal aplicada no Registro de Tipos é inválido.\n")));
    EXPECT_TRUE(mensagens.ultimo().endsWith(QStringLiteral("Verificar o(s) seguinte(s) campo(s):\n   Tipo")));
    // Two bad fields are gathered into one message, in field order. Tributo 4 is refused, and so
    // is 5102: this CFOP is kept without its leading digit, as the 102 above.
    EXPECT_THROW(tipos.Adicionar({QStringLiteral("09"), 4, 5102, 0}), EAbort);
    EXPECT_TRUE(mensagens.ultimo().endsWith(QStringLiteral("campo(s):\n   Tributo\n   CFOP Tributado")));
    EXPECT_TRUE(mensagens.ultimo().contains(QStringLiteral("    Tipo: '09'\n")));
    // Added out of order on purpose: the positions checked below come from the list's own sorting
    // by Tipo, not from the order of the calls.
    for (const char *t : {"10", "00", "05"})
        tipos.Adicionar({QString::fromLatin1(t), 1, 102, 0});
    ASSERT_EQ(tipos.Quantidade(), 3);
    EXPECT_EQ(tipos.Item(0).Tipo, QStringLiteral("00"));
    EXPECT_EQ(tipos.Item(1).Tipo, QStringLiteral("05"));
    EXPECT_EQ(tipos.Item(2).Tipo, QStringLiteral("10"));
    // Positions start at 0, so with three records 3 is the first one out of range.
    EXPECT_EQ(Recusa([&] { tipos.Apagar(3); }),
              QStringLiteral("Indice no método Delete nas definições de regras fiscais de Tipos está inválido."));
    // Position 1 is "05" in the sorted list, which leaves "00" and "10".
    tipos.Apagar(1);
    EXPECT_EQ(tipos.Quantidade(), 2);
    // The key is trimmed before the search, so " 10 " finds "10". A type that is not there is a
    // refusal, not an empty record.
    EXPECT_EQ(tipos.Localizar(QStringLiteral(" 10 ")).CfopTributado, 102);
    EXPECT_EQ(Recusa([&] { tipos.Localizar(QStringLiteral("05")); }),
              QStringLiteral("Não foi possível encontrar o Registro de Tipos para o Tipo '05'."));
}

TEST_F(RegrasTeste, ParesDeCfopPeloNucleo)
{
    tFisco_RegraCfop pares;
    // A three-digit origin stands for each CFOP with that ending: 6102 is reduced to 102 and gives
    // 1102.
    pares.Adicionar({102, 1102});
    EXPECT_EQ(pares.Localizar(6102).CfopDestino, 1102);
    tFisco_RegraCfop so5102;
    // A four-digit origin matches only itself. 5102 and 6102 share the ending 102, yet this pair
    // does not serve 6102.
    so5102.Adicionar({5102, 1102});
    EXPECT_EQ(Recusa([&] { so5102.Localizar(6102); }), QStringLiteral("Não é possível definir o CFOP nº 6102 no Registro de Regras."));
    EXPECT_THROW(pares.Adicionar({99, 1102}), EAbort);
    EXPECT_TRUE(mensagens.ultimo().endsWith(QStringLiteral("   CFOP Origem")));
}

TEST_F(RegrasTeste, RegrasGuardadasLidasDoBanco)
{
    // the stored rows are the substituted plain lines; Carregar undoes it
    exec("DELETE FROM fc_regraw1");
    exec("DELETE FROM fc_regraw2");
    // The plain line is Tipo (2), Tributo (1), CfopTributado (4) and CfopOutros (4): "05301020910"
    // reads as 05, 3, 0102, 0910. It goes in before the "01" row, so finding "01" at position 0
    // shows that Carregar sorts too.
    exec("INSERT INTO fc_regraw1 (conteudo) VALUES (:c)", {{QStringLiteral("c"), tFisco_RegraUtils::Guarda(QStringLiteral("05301020910"))}});
    exec("INSERT INTO fc_regraw1 (conteudo) VALUES (:c)", {{QStringLiteral("c"), tFisco_RegraUtils::Guarda(QStringLiteral("01101020000"))}});
    // A pair is two CFOPs of four digits each, origin then destination: 5102 and 1102.
    exec("INSERT INTO fc_regraw2 (conteudo) VALUES (:c)", {{QStringLiteral("c"), tFisco_RegraUtils::Guarda(QStringLiteral("51021102"))}});
    tFisco_RegraTipo tipos;
    tipos.Carregar();
    ASSERT_EQ(tipos.Quantidade(), 2);
    EXPECT_EQ(tipos.Item(0).Tipo, QStringLiteral("01"));
    const tRegistroTipo r = tipos.Localizar(QStringLiteral("05"));
    EXPECT_EQ(r.Tributo, 3);
    EXPECT_EQ(r.CfopTributado, 102);
    EXPECT_EQ(r.CfopOutros, 910);
    tFisco_RegraCfop pares;
    pares.Carregar();
    EXPECT_EQ(pares.Localizar(5102).CfopDestino, 1102);
    // TextoPlano pads the CFOPs back to four digits, so 102 and 910 give the very line that was
    // stored.
    EXPECT_EQ(tFisco_RegraTipo::TextoPlano(r), QStringLiteral("05301020910"));

    QTemporaryDir dir;
    // Gravar writes the same substituted lines to a file in the given folder, under the name
    // NomeArquivo returns, separated by CR LF and in sorted order. That is why the "05" record is
    // the second line.
    tipos.Gravar(dir.path());
    QFile f(dir.filePath(tFisco_RegraTipo::NomeArquivo()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(tFisco_RegraUtils::Le(linhas[1]), QStringLiteral("05301020910"));
}

// A new database carries a rule for every item type of the product register
// and the usual conversions of a supplier's exit CFOP into the entry CFOP.
TEST_F(RegrasTeste, PacotePadraoDoBancoNovo)
{
    tFisco_RegraTipo tipos;
    tipos.Carregar();
    // The loop below looks only at the types it knows; the count is what catches an extra one.
    EXPECT_EQ(tipos.Quantidade(), 12);
    struct Tipo { const char *tipo; int tributo, trib, outros; };
    // The columns are Tipo, Tributo, CfopTributado and CfopOutros. Type 07, for instance, has
    // Tributo 3, CFOP 556 when taxed and 407 otherwise; a zero means that the rule carries no
    // CFOP.
    const Tipo fixos[] = {
        {"00", 1, 0, 0},     {"01", 1, 0, 0},     {"02", 1, 101, 401}, {"03", 1, 101, 401},
        {"04", 1, 0, 0},     {"05", 1, 0, 0},     {"06", 1, 101, 401}, {"07", 3, 556, 407},
        {"08", 3, 551, 406}, {"09", 3, 0, 0},     {"10", 1, 101, 401}, {"99", 3, 949, 949},
    };
    for (const Tipo &t : fixos) {
        const tRegistroTipo r = tipos.Localizar(QString::fromLatin1(t.tipo));
        EXPECT_EQ(r.Tributo, t.tributo) << t.tipo;
        EXPECT_EQ(r.CfopTributado, t.trib) << t.tipo;
        EXPECT_EQ(r.CfopOutros, t.outros) << t.tipo;
    }
    tFisco_RegraCfop pares;
    pares.Carregar();
    // The destination is not simply the origin's last three digits: 5101 becomes 102, and 5401 and
    // 5405 both become 403. A new pair therefore has to be listed with its own result.
    const std::pair<int, int> conversoes[] = {
        {5101, 102}, {5102, 102}, {6101, 102}, {6102, 102}, {5401, 403}, {5403, 403}, {5405, 403}, {6401, 403},
        {6403, 403}, {5910, 910}, {6910, 910}, {5949, 949}, {5152, 152}, {5202, 202}, {6202, 202}, {5411, 411},
        {5933, 933}, {5353, 353}, {5915, 915}, {5551, 551},
    };
    for (const auto &[saida, entrada] : conversoes)
        EXPECT_EQ(pares.Localizar(saida).CfopDestino, entrada) << saida;
}

// The schema run fills only a table found empty: the rules in place, the
// on-line package's or the editor's, stay.
TEST_F(RegrasTeste, PacotePadraoSoNaTabelaVazia)
{
    exec("DELETE FROM fc_regraw1");
    exec("DELETE FROM fc_regraw2");
    // Only the types table gets a row while the pairs table stays empty, so a single run shows
    // both cases: the first is left at one row, the second is filled.
    exec("INSERT INTO fc_regraw1 (conteudo) VALUES (:c)", {{QStringLiteral("c"), tFisco_RegraUtils::Guarda(QStringLiteral("00301020910"))}});
    esquema::BancoDados banco(dados());
    esquema::tAtuBancoDados run(banco);
    run.regrasFiscaisPadrao();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_regraw1")), 1);
    tFisco_RegraCfop pares;
    pares.Carregar();
    EXPECT_EQ(pares.Localizar(6102).CfopDestino, 102);
    // The second run finds the pairs already there and must not add them again, so the count has
    // to stay the same.
    const int n = conta(QStringLiteral("SELECT COUNT(*) FROM fc_regraw2"));
    run.regrasFiscaisPadrao();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_regraw2")), n);
}

// A supervisor opens the rules editor without the support password, so with
// no Internet; it starts from this database's rules, and what it saves is
// read by the next receipt or document without a restart. Anyone else still
// needs the password.
TEST_F(RegrasTeste, SupervisorEditaAsRegrasDaBase)
{
    // The dialog script, the hooks, the registered actions and the loaded rules outlive the test.
    // Undoing them in a destructor also covers an ASSERT that leaves the test early; otherwise the
    // edited CFOP 949 could reach the next test.
    struct Limpa
    {
        ~Limpa()
        {
            Dialogos::SetRoteiro({});
            GanchosNf() = tGanchosNf();
            RegistroAcoes::instancia().limpa();
            EsqueceRegrasFiscais();
        }
    } limpa;
    RegistraAcoesFiscal();
    SetVerificadorSenhaSuporte({});
    // The package gives type 00 a zero CFOP, so the 949 found after saving can only come from the
    // edit.
    EXPECT_EQ(escritRegrasTipo().Localizar(QStringLiteral("00")).CfopTributado, 0);
    int abertas = 0;
    // The script plays the user once the dialog is open. An ASSERT in here leaves only the lambda,
    // and the test carries on with the checks after it.
    Dialogos::SetRoteiro([&](QDialog &d) {
        ++abertas;
        auto *f = dynamic_cast<TFormFisco_Regra1 *>(&d);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->PublicaOnLine());
        // RowCount includes the heading row, hence the minus one.
        EXPECT_EQ(f->gridTipos->RowCount() - 1, 12);
        ASSERT_TRUE(f->gridTipos->Locate(0, QStringLiteral("00")));
        // The deletion acts on the row Locate has just selected. Deleting 00 and inserting it
        // again replaces the rule, so the table still has 12 rows after saving.
        f->btnApagarTipoClick();
        f->edtTipo->setText(QStringLiteral("00"));
        f->boxTributo->setCurrentIndex(0);
        f->edtCfopTrib->setText(QStringLiteral("949"));
        f->btnInserirTipoClick();
        f->btnSalvarClick();
    });
    SessaoAtual().codUsuario = 1;
    EXPECT_TRUE(RegistroAcoes::instancia().executa(QStringLiteral("nUtlConfRegraFisco1")));
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("As regras fiscais foram gravadas nesta base de dados e valem a partir do próximo lançamento."));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_regraw1")), 12);
    // Reads the rules again from the database, which now holds the edited type 00.
    CarregaRegrasFiscais();
    EXPECT_EQ(escritRegrasTipo().Localizar(QStringLiteral("00")).CfopTributado, 949);

    // without the supervisor's right the support password is asked, and refused here
    SessaoAtual().codUsuario = 2;
    SessaoAtual().direitos.clear();
    // executa answers true here as well, so it is the unchanged count of opened dialogs that shows
    // the editor stayed closed.
    EXPECT_TRUE(RegistroAcoes::instancia().executa(QStringLiteral("nUtlConfRegraFisco1")));
    EXPECT_EQ(abertas, 1);
}

TEST_F(RegrasTeste, TabelaIbpt)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("IBPTax.csv"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The lines cover four cases: a full code of eight digits, one of seven that gets its leading
    // zero back (1012900 becomes 01012900), one of nine that is left out, and a repeated code. Two
    // rows remain.
    f.write("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal\r\n"
            "01012100;0;0;CAVALOS REPRODUTORES;4.20;6.30\r\n"
            "1012900;0;0;OUTROS CAVALOS;4.20;6.30\r\n"
            "123456789;0;0;LONGO DEMAIS;1;1\r\n"
            "01012100;0;0;CAVALOS (REVISTO);5.00;7.00\r\n");
    // Closing the file flushes it to disk, which must happen before the loader opens it by name.
    f.close();
    // An older row that the file does not bring. It has to be gone afterwards, as the load
    // replaces the table's contents.
    exec("INSERT INTO ibpt_ncm (ncm, descricao, aliqnac, aliqimp) VALUES ('99999999', 'ANTIGO', 1, 1)");
    CarregaTabelaIBPT(arquivo);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ibpt_ncm")), 2);
    // Currency keeps four decimals in a whole number, so 6.30 is 63000 in raw form.
    EXPECT_EQ(valor(QStringLiteral("SELECT aliqimp FROM ibpt_ncm WHERE ncm = '01012900'")).value<Currency>(),
              Currency::fromRaw(63000));
    // a later line of the same NCM replaces the earlier one
    EXPECT_EQ(valor(QStringLiteral("SELECT descricao FROM ibpt_ncm WHERE ncm = '01012100'")).toString().trimmed(),
              QStringLiteral("CAVALOS (REVISTO)"));
    EXPECT_EQ(valor(QStringLiteral("SELECT aliqnac FROM ibpt_ncm WHERE ncm = '01012100'")).value<Currency>(), Currency(5));
}
