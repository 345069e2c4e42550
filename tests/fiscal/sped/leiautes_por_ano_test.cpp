// A month of each year from 2017 to 2026 but 2024 (no layout of that year is
// written), built by the program's own savers where it has them: an NF-e
// received through the goods receipt's save, a sale, a customer's return and
// a note later cancelled saved on F7 of the note register, authorised and
// cancelled as the program does it, stock posted by the stock routine, the
// ledger written by the ledger writers; beside them a voided number, a
// consumer note, an NFC-e, a fiscal printer's reduction, an electricity bill,
// a freight document, a communication note and card sales. From that one
// database the SPED Fiscal file without and with block K, the
// EFD-Contribuições file and the SINTEGRA file, each checked whole against
// the published layout of its version.
#include "SpedTeste.h"
#include "common/Povoado.h"

#include "fiscal/sintegra/LeiauteSintegra.h"

#include "fiscal/AcoesFiscal.h"
#include "fiscal/UnitFisco_NfReg.h"
#include "fiscal/nfe/GanchosNf.h"
#include "fiscal/nfe/ServicosNFe.h"
#include "fiscal/sintegra/Sintegra.h"
#include "fiscal/sped/SpedContribuicoes.h"
#include "purchasing/RecebimentoTeste.h"
#include "purchasing/documento/Recebimento.h"
#include "stock/posting/AtuEstoque.h"

#include "frame/controls/Edits.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>

namespace {

struct Ano
{
    int ano;
    const char *fiscal, *contribuicoes;
};

void PrintTo(const Ano &a, std::ostream *os) { *os << a.ano; }

::testing::AssertionResult semErros(const QStringList &erros)
{
    if (erros.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << erros.join(u'\n').toStdString();
}

class MesDoAnoTeste : public Povoado<SpedTeste>, public ::testing::WithParamInterface<Ano>
{
protected:
    void Povoa() override
    {
        InstalaSpedContribuicoes();
        RegistraAcoesFiscal();
        mes = QDate(GetParam().ano, 3, 1);
        try {
            monta();
        } catch (const EAbort &) {
            FAIL() << "o mês não foi montado: " << mensagens.textos().join(u'|').toStdString();
        }
    }
    void monta()
    {
        // the branch's register as an NF-e's issuer needs it
        exec("UPDATE filiais SET fantasia = 'LOJA TESTE', bairro = 'CENTRO', fone = '1133334444' WHERE codigo = 1");

        // an NF-e received through the goods receipt, a taxed item and one
        // under ST, and a CT-e
        recebimento(123);
        if (HasFatalFailure()) return;
        entradaLivro(300, "57", 30, 777, "180", {{1353, "12", "100", "0"}, {1353, "12", "50", "0"}, {1353, "7", "30", "0"}});
        // own notes saved in the note register: a sale, a note then
        // cancelled and a customer's return; and a voided number
        const int venda = notaPeloRegistro(10, false, 5, Currency(8), Currency(10));
        const int cancelada = notaPeloRegistro(30, false, 7, Currency(4), Currency(10));
        const int devolucao = notaPeloRegistro(30, true, 12, Currency(3), Currency(10));
        if (HasFatalFailure()) return;
        nota19(201, 123, "0", "55", "I");
        // an NFC-e of two items
        nfce19(70, 501);
        itemNfce(70, 1, 1, "T", Currency(2), Currency(20), Currency(20), Currency(18));
        itemNfce(70, 2, 3, "F", Currency(1), Currency(10), Currency(10));
        // a consumer note of model 02
        nota19(204, 900, "25", "02");
        // a Z reduction of a fiscal printer with one coupon
        ecf();
        reducao(500, 5, 1001, "0", {{"1", "18", "100"}});
        cupom(81, 11, {{1, "T1800", "100"}});
        // a communication service note
        entradaLivro(310, "22", 30, 88, "90", {{1303, "0", "0", "100"}});
        // an electricity bill
        compra19(110, 10, "90", "06-000900", 8);
        itemCompra(110, 1, Currency(60), 5102, "000", Currency(18));
        itemCompra(110, 2, Currency(30), 5102, "000", Currency(18));
        // card sales of one administrator
        exec("INSERT INTO cliente (codigo, nome, cpfcgc, municipio, tpcad) VALUES (40, 'REDE', '01.425.787/0001-04', 1, 'F')");
        exec("INSERT INTO admc (codigo, nome, resp, op) VALUES (1, 'REDE CREDITO', 40, 'C')");
        exec("INSERT INTO venda (codigo, data, resp, codfil, valor) VALUES (80, :d, 10, 1, 100)", {{QStringLiteral("d"), dia(10, 10)}});
        exec("INSERT INTO icartao (nvenda, admc, valor, seq) VALUES (80, 1, 60, 1)");
        // an F100 credit and a prior PIS/COFINS credit of February
        exec("INSERT INTO fc_f100 (seq, resp, item, dt_oper, vl_oper, tipoop, nat_bc_cred, ind_orig_cred, desc_doc_oper, posicao, codfil, "
             "coduser) VALUES (1, 10, 1, :d, 1000, 'C', 13, '0', 'ALUGUEL', 'F', 1, 1)",
             {{QStringLiteral("d"), dia(7)}});
        exec("INSERT INTO fc_credant_i (mes, ano, pis, cofins, cod, codfil) VALUES (2, :a, 10, 46, '101', 1)",
             {{QStringLiteral("a"), mes.year()}});

        // the ledger as the program's writers leave it
        ASSERT_TRUE(EscriturarEntrada(110));
        // the notes authorised (as the authority's answer leaves them) and
        // written to the ledger by the note consult's action; then one cancelled
        for (int nota : {venda, cancelada, devolucao}) autoriza(nota);
        numeroCancelada = conta(QStringLiteral("SELECT numero FROM fc_nf WHERE codigo = :c"), {{QStringLiteral("c"), cancelada}});
        EscriturarNFCe(70);
        CancelaNotaFiscal(cancelada);
        // stock: counted at the end of last year (the inventory of block H)
        // and moved in the month (block K and SINTEGRA's inventory)
        exec("UPDATE estoque SET custo = 2.5");
        auto posta = [](int produto, Currency q, const QDateTime &d) {
            est_AtuEstoque(produto, QStringLiteral("MI"), QStringLiteral("1"), d, q, 0, 0, 0, Currency(0), Currency(0),
                           QStringLiteral("L"), 1, QString());
        };
        posta(1, Currency(5), QDateTime(QDate(mes.year() - 1, 12, 10), QTime(9, 0)));
        posta(3, Currency(3), QDateTime(QDate(mes.year() - 1, 12, 11), QTime(9, 0)));
        posta(3, Currency(4), dia(10, 9));
    }
    void TearDown() override
    {
        GanchosSped() = tSpedGanchos();
        GanchosNf() = tGanchosNf();
        SpedTeste::TearDown();
    }

    // An NF-e of one item of product 1, saved on F7 of the note register
    // (which numbers it) for `resp` on day `d` of the month: a sale, or an
    // entry (a customer's return). Returns the note's code.
    int notaPeloRegistro(int resp, bool entrada, int d, Currency quant, Currency unitario)
    {
        fisco_IniciaNfeItens();
        TFormFisco_NfReg f;
        TFormPadrao::ComboBoxLocate(f.edtModelo, QStringLiteral("55"));
        f.edtModeloClick();
        if (entrada) {
            TFormPadrao::ComboBoxLocate(f.edtOperacao, QStringLiteral("Entrada"));
            f.edtOperacaoClick();
        }
        f.edtResp->setText(QString::number(resp));
        f.edtRespExit();
        f.edtEmissao->SetData(QDate(mes.year(), mes.month(), d));
        tLinhaNf l;
        l.codigo = 1;
        l.descricao = QStringLiteral("CANETA");
        l.un = QStringLiteral("UN");
        l.quant = quant;
        l.unitario = unitario;
        const bool fora = resp == 30;   // the RJ customer
        l.cfop = entrada ? (fora ? 2202 : 1202) : (fora ? 6102 : 5102);
        l.cst = QStringLiteral("000");
        l.aliqIcms = fora ? Currency(12) : Currency(18);
        l.baseIcms = quant * unitario;
        l.ipiTributo = entrada ? QStringLiteral("03") : QStringLiteral("53");
        l.cstPis = l.cstCofins = entrada ? QStringLiteral("50") : QStringLiteral("01");
        l.codPisCof = 1;
        l.ncm = QStringLiteral("21069090");
        f.cadGrade(l);
        // "finish the entry?": yes; "process the NF-e now?": no
        mensagens.respostas = {true};
        mensagens.respostaPadrao = false;
        try {
            f.btnF7Click();
        } catch (const EAbort &) {
            ADD_FAILURE() << "nota de " << resp << ": " << mensagens.textos().join(u'|').toStdString();
        }
        mensagens.respostas.clear();
        mensagens.respostaPadrao = true;
        return conta(QStringLiteral("SELECT MAX(codigo) FROM fc_nf WHERE modelo = '55'"));
    }
    // The authority's authorisation of note `codigo`, then its ledger record.
    void autoriza(int codigo)
    {
        const int numero = conta(QStringLiteral("SELECT numero FROM fc_nf WHERE codigo = :c"), {{QStringLiteral("c"), codigo}});
        const QString chave = QStringLiteral("35") + mes.toString(QStringLiteral("yyMM")) + QStringLiteral("1122233300018155001") +
                              QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) + QStringLiteral("100000001");
        exec("UPDATE fc_nf SET nfe_sit = 'A', nfe_key = :k, nfe_protid = '135000000000001', posicao = 'F' WHERE codigo = :c",
             {{QStringLiteral("k"), chave + DigitoModulo11(chave)}, {QStringLiteral("c"), codigo}});
        ASSERT_TRUE(EscriturarNFe(codigo)) << numero;
    }

    // A receipt of NF-e `numero` of a supplier of São Paulo, saved and
    // finished as the receipt screen does it (stock, costs and entry book).
    void recebimento(qint64 numero)
    {
        exec("INSERT INTO cliente (codigo, nome, cpfcgc, inscestrg, municipio, endereco, tpcad, naocontribuinte) VALUES "
             "(45, 'FORNECEDOR SP', '61.585.865/0001-51', '110042490114', 1, 'RUA DAS FLORES', 'F', '0')");
        exec("UPDATE estoque SET fatorc = 1");
        tRecebimento r;
        r.modelo = QStringLiteral("55");
        r.numero = numero;
        r.serie = QStringLiteral("1");
        r.fornec = 45;
        r.emissao = mes.addDays(3);
        r.dtEntrada = mes.addDays(4);
        const QString chave = QStringLiteral("35") + mes.toString(QStringLiteral("yyMM")) + QStringLiteral("6158586500015155001") +
                              QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) + QStringLiteral("100000001");
        r.chave = chave + DigitoModulo11(chave);
        auto item = [](int produto, Currency quant, Currency unitario, const char *cfop, const char *cst, Currency aliq) {
            tItemRecebimento it = ItemRecebimento(produto, quant, unitario, cfop, cst);
            if (aliq > Currency()) {
                it.baseIcms = (quant * unitario).rounded(2);
                it.aliqIcms = aliq;
            }
            return it;
        };
        r.itens << item(1, Currency(10), Currency(10), "5102", "000", Currency(18)) << item(3, Currency(5), Currency(10), "5405", "060", Currency());
        FechaRecebimento(r);
        ASSERT_GT(SalvarRecebimento(r, false), 0) << mensagens.ultimo().toStdString();
    }

    QStringList confere(bool contribuicoes, const QStringList &l) const
    {
        const QString versao = QLatin1String(contribuicoes ? GetParam().contribuicoes : GetParam().fiscal);
        const LeiauteSped leiaute(QStringLiteral("%1_%2.csv")
                                      .arg(contribuicoes ? QStringLiteral("efd_pis_cofins") : QStringLiteral("efd_icms_ipi"), versao));
        if (!leiaute.carregado()) return {QStringLiteral("sem leiaute ") + versao};
        return leiaute.confereArquivo(l, versao);
    }

    int numeroCancelada = 0;
};

TEST_P(MesDoAnoTeste, ArquivosConferemComOLeiauteDoAno)
{
    const Ano &a = GetParam();
    tSpedParametros p = parametros();
    p.inventario = QStringLiteral("01 - No final no período.");

    // SPED Fiscal without the block K box: the block is there, empty
    bool ok = false;
    QStringList l = gera(p, &ok);
    ASSERT_TRUE(ok) << mensagens.ultimo().toStdString();
    EXPECT_TRUE(semErros(confere(false, l)));
    EXPECT_EQ(registros(l, "K001"), QStringList{QStringLiteral("|K001|1|")});
    EXPECT_EQ(registros(l, "H005").value(0).left(15), QStringLiteral("|H005|3112%1|").arg(a.ano - 1));
    EXPECT_EQ(registros(l, "C100").filter(QStringLiteral("|02|1|%1|").arg(numeroCancelada)).size(), 1);
    // the register's sale and return, authorised
    EXPECT_EQ(registros(l, "C100").filter(QRegularExpression(QStringLiteral("^\\|C100\\|[01]\\|0\\|\\d+\\|55\\|00\\|"))).size(), 2);
    EXPECT_EQ(registros(l, "C100").filter(QStringLiteral("|0|1|61585865000151|55|00|1|123|")).size(), 1);
    EXPECT_EQ(registros(l, "C170").size(), 2);
    for (const char *r : {"C350", "C405", "C500", "D100", "D500"}) EXPECT_EQ(registros(l, r).size(), 1) << r;
    // 020 has no register of card totals
    EXPECT_EQ(registros(l, "1600").size(), QLatin1String(a.fiscal) < QLatin1String("020") ? 1 : 0);

    // with the box: the stock position, its kind named from 017
    exec("UPDATE filiais SET blocok = '1' WHERE codigo = 1");
    l = gera(p, &ok);
    ASSERT_TRUE(ok) << mensagens.ultimo().toStdString();
    EXPECT_TRUE(semErros(confere(false, l)));
    EXPECT_EQ(registros(l, "K001"), QStringList{QStringLiteral("|K001|0|")});
    EXPECT_EQ(registros(l, "K010").size(), QLatin1String(a.fiscal) >= QLatin1String("017") ? 1 : 0);
    EXPECT_EQ(registros(l, "K200").size(), 2);

    // EFD-Contribuições with blocks I and P empty
    l = gera(parametros(true), &ok);
    ASSERT_TRUE(ok) << mensagens.ultimo().toStdString();
    EXPECT_TRUE(semErros(confere(true, l)));
    EXPECT_EQ(registros(l, "I001"), QStringList{QStringLiteral("|I001|1|")});
    EXPECT_EQ(registros(l, "P001"), QStringList{QStringLiteral("|P001|1|")});
    for (const char *r : {"C380", "C405", "C500", "D100", "D500", "F100", "M200", "1100"}) EXPECT_EQ(registros(l, r).size(), 1) << r;

    // SINTEGRA of the same database
    tSintegraParametros s;
    s.inicio = p.inicio;
    s.fim = p.fim;
    s.r74 = true;
    tSintegra sintegra(s);
    const QStringList r = sintegra.Registros();
    QHash<QString, int> porTipo;
    for (const QString &linha : r) {
        const LeiauteSintegra::Linha c = LeiauteSintegra::Le(linha);
        const QString tipo = c.value(QStringLiteral("tipo"));
        ++porTipo[tipo.left(2)];
    }
    QString totais;
    for (const char *t : {"50", "54", "60", "61", "70", "74", "75"})
        if (porTipo.value(QLatin1String(t)) > 0) totais += QLatin1String(t) + QStringLiteral("%1").arg(porTipo.value(QLatin1String(t)), 8, 10, QLatin1Char('0'));
    totais += QStringLiteral("99%1").arg(r.size(), 8, 10, QLatin1Char('0'));
    EXPECT_EQ(LeiauteSintegra::Le(r.last()).value(QStringLiteral("totais")), totais);
    // the cancelled note in record 50 with situation "S", and not in 54
    const auto r50 = LeiauteSintegra::DoTipo(r, QStringLiteral("50"));
    int canceladas = 0;
    for (const auto &c : r50)
        if (c.value(QStringLiteral("numero")) == QStringLiteral("%1").arg(numeroCancelada, 6, 10, QLatin1Char('0'))) {
            ++canceladas;
            EXPECT_EQ(c.value(QStringLiteral("situacao")), QStringLiteral("S"));
        }
    EXPECT_EQ(canceladas, 1);
    for (const auto &c : LeiauteSintegra::DoTipo(r, QStringLiteral("54")))
        EXPECT_NE(c.value(QStringLiteral("numero")), QStringLiteral("%1").arg(numeroCancelada, 6, 10, QLatin1Char('0')));
    // every record 74 dated with the inventory's date
    const auto r74 = LeiauteSintegra::DoTipo(r, QStringLiteral("74"));
    EXPECT_EQ(r74.size(), 2);
    for (const auto &c : r74) EXPECT_EQ(c.value(QStringLiteral("data")), p.fim.toString(QStringLiteral("yyyyMMdd")));
}

INSTANTIATE_TEST_SUITE_P(Anos, MesDoAnoTeste,
                         ::testing::Values(Ano{2017, "011", "003"}, Ano{2018, "012", "003"}, Ano{2019, "013", "005"},
                                           Ano{2020, "014", "006"}, Ano{2021, "015", "006"}, Ano{2022, "016", "006"},
                                           Ano{2023, "017", "006"}, Ano{2025, "019", "006"}, Ano{2026, "020", "006"}),
                         [](const ::testing::TestParamInfo<Ano> &i) { return std::to_string(i.param.ano); });

// The whole-file check itself finds each kind of fault in a file that passes.
TEST_F(SpedTeste, ConferenciaDoArquivoAchaCadaFalha)
{
    compra19(100, 30, "100", "55-000123");
    itemCompra(100, 1, Currency(100), 6102, "000", Currency(12));
    const QStringList l = gera(parametros());
    const LeiauteSped leiaute(QStringLiteral("efd_icms_ipi_013.csv"));
    ASSERT_TRUE(semErros(leiaute.confereArquivo(l, QStringLiteral("013"))));
    const int c170 = int(l.indexOf(registros(l, "C170").value(0)));
    ASSERT_GT(c170, 0);
    auto falha = [&](const std::function<void(QStringList &)> &muda, const char *texto) {
        QStringList m = l;
        muda(m);
        const QStringList erros = leiaute.confereArquivo(m, QStringLiteral("013"));
        EXPECT_FALSE(erros.filter(QString::fromUtf8(texto)).isEmpty()) << texto << "\n" << erros.join(u'\n').toStdString();
    };
    falha([&](QStringList &m) { m[c170].chop(5); }, "campos, o leiaute tem 38");
    falha([&](QStringList &m) { m.move(c170, int(m.indexOf(QStringLiteral("|D001|1|")) + 1)); }, "fora do seu registro pai C100");
    falha([&](QStringList &m) { m.removeAll(QStringLiteral("|G001|1|")); }, "bloco G sem abertura");
    falha(
        [&](QStringList &m) {
            m.removeAll(QStringLiteral("|G001|1|"));
            m.removeAll(QStringLiteral("|G990|2|"));
        },
        "blocos ");
    falha([&](QStringList &m) { m.replaceInStrings(QStringLiteral("|9900|C170|1|"), QStringLiteral("|9900|C170|2|")); }, "contagem errada");
    falha([&](QStringList &m) { m.replaceInStrings(QStringLiteral("|H990|2|"), QStringLiteral("|H990|3|")); }, "o bloco tem 2 linhas");
    falha([&](QStringList &m) { m[0].replace(QStringLiteral("|013|"), QStringLiteral("|012|")); }, "COD_VER");
}

// The months of 2018 around the change of the EFD-Contribuições layout.
TEST_F(SpedTeste, ContribuicoesDe2018PorMes)
{
    InstalaSpedContribuicoes();
    for (const auto &[m, versao] : {std::pair{5, "003"}, std::pair{6, "004"}}) {
        mes = QDate(2018, m, 1);
        bool ok = false;
        const QStringList l = gera(parametros(true), &ok);
        ASSERT_TRUE(ok) << mensagens.ultimo().toStdString();
        const LeiauteSped leiaute(QStringLiteral("efd_pis_cofins_%1.csv").arg(QLatin1String(versao)));
        EXPECT_TRUE(semErros(leiaute.confereArquivo(l, QLatin1String(versao)))) << m;
    }
    GanchosSped() = tSpedGanchos();
}

} // namespace
