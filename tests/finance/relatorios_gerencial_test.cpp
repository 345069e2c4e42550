// The reports of the management ledger: the balance report's figures,
// groups, filter, title and columns, the account names with their level
// marks, and the movement file against its golden files.
#include "GerencialTest.h"

#include "finance/management/UnitGr_ArquivoMovto.h"
#include "finance/management/UnitGr_BalDemo.h"
#include "finance/management/razao/RelatoriosRazao.h"
#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "common/RelatoriosCapturados.h"
#include "frame/datareports/FormRelat.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

using namespace gerencial;

namespace {

// The fixture lays down a small chart of accounts, and its helpers post batches against it, mostly
// between CAIXA and VENDAS. Figures are checked either on the rows returned by DemonstrativoSaldos
// or on the pages that relatorios captures when a report prints, so no printer is needed.
class RelatoriosGerencialTest : public GerencialTest
{
protected:
    void SetUp() override
    {
        GerencialTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone; without this check
        // the accounts would be inserted into a database that may not be ready.
        if (HasFatalFailure()) return;
        conta(1, QStringLiteral("1.00.00.00.00"), QStringLiteral("ATIVO"), 1);
        conta(2, QStringLiteral("1.01.00.00.00"), QStringLiteral("DISPONIVEL"), 2);
        conta(3, QStringLiteral("1.01.01.00.00"), QStringLiteral("CAIXA"), 10);
        conta(4, QStringLiteral("3.00.00.00.00"), QStringLiteral("RESULTADO"), 4);
        conta(5, QStringLiteral("3.01.00.00.00"), QStringLiteral("VENDAS"), 250);
        conta(6, QStringLiteral("3.02.00.00.00"), QStringLiteral("DESCONTOS"), 300);
        centro(2, QStringLiteral("LOJA"));
    }
    void TearDown() override
    {
        // The callback is static and outlives the test, while the one set by gera holds a
        // reference to a local variable. It is cleared here so that no later call can reach it.
        TFormGr_ArquivoMovto::SetAbrePasta({});
        GerencialTest::TearDown();
    }
    // A closed batch of one line.
    void movimento(int codLote, const QDate &dia, const char *movto, const char *valor, int cntCusto = 1)
    {
        lote(codLote, dia);
        // A "C" line credits the first account and debits the second, "D" the reverse, so one line
        // moves both accounts by opposite amounts.
        linha(codLote, "1.01.01.00.00", "3.01.00.00.00", movto, valor, cntCusto);
        AlternaPosicaoLote(codLote, 1);
    }
    ParametrosBalanco periodo(const QDate &a, const QDate &b, int centro = 1)
    {
        ParametrosBalanco p;
        p.inicio = a;
        p.fim = b;
        p.centro = centro;
        p.codfil = 1;
        return p;
    }
    // The centre, the account, the previous balance, credit, debit, the period's value and the
    // final balance, in one text. Value is credit minus debit, and the final balance is the
    // previous one plus that value.
    static QString figuras(const LinhaBalanco &l)
    {
        return QStringList{QString::number(l.centro) + u'.' + l.nomeCentro, l.conta, l.saldoAnt.toDecimalText(2),
                           l.credito.toDecimalText(2), l.debito.toDecimalText(2), l.valor.toDecimalText(2),
                           l.saldo.toDecimalText(2)}
            .join(u' ');
    }
    static QStringList figuras(const QList<LinhaBalanco> &ls)
    {
        QStringList s;
        for (const LinhaBalanco &l : ls) s << figuras(l);
        return s;
    }
    RelatoriosCapturados relatorios;
    // A reference into relatorios, so it must stay declared after it: members are initialised in
    // the order of their declaration.
    QList<RelDocumento> &impressos = relatorios.documentos;
};

TEST_F(RelatoriosGerencialTest, DemonstrativoSaldoAnteriorMovimentoESaldo)
{
    // Before the period, so this 200.00 enters as the previous balance and not as a credit.
    movimento(1, D(2026, 3, 1), "C", "200");
    movimento(2, D(2026, 3, 5), "C", "50");
    movimento(3, D(2026, 3, 5), "D", "20");
    QList<LinhaBalanco> r = DemonstrativoSaldos(periodo(D(2026, 3, 3), D(2026, 3, 10)));
    ASSERT_EQ(r.size(), 5);   // both accounts and their ancestors
    // 50.00 - 20.00 = 30.00 in the period, and 200.00 + 30.00 = 230.00 at its end. Rows go by
    // account number, which puts CAIXA third, after its two ancestors.
    EXPECT_EQ(figuras(r[2]), QStringLiteral("1.GERAL 1.01.01.00.00 200.00 50.00 20.00 30.00 230.00"));
    // The counter-account mirrors CAIXA, with credit and debit exchanged and the balances
    // negative.
    EXPECT_EQ(figuras(r[4]), QStringLiteral("1.GERAL 3.01.00.00.00 -200.00 20.00 50.00 -30.00 -230.00"));
    EXPECT_EQ(r[2].dia, D(2026, 3, 5));

    r = DemonstrativoSaldos(periodo(D(2026, 3, 6), D(2026, 3, 10)));
    // An account without movement in the period is still listed when it brings a balance: 200.00 +
    // 50.00 - 20.00 = 230.00.
    EXPECT_EQ(figuras(r[2]), QStringLiteral("1.GERAL 1.01.01.00.00 230.00 0.00 0.00 0.00 230.00"));

    // the account filter keeps the numbers below it
    ParametrosBalanco p = periodo(D(2026, 3, 3), D(2026, 3, 10));
    p.conta = QStringLiteral("1.01.00.00.00");
    EXPECT_EQ(figuras(DemonstrativoSaldos(p)),
              QStringList({"1.GERAL 1.01.00.00.00 200.00 50.00 20.00 30.00 230.00",
                           "1.GERAL 1.01.01.00.00 200.00 50.00 20.00 30.00 230.00"}));
    // the temporary table is gone
    EXPECT_EQ(FiltroContaBalanco(QStringLiteral("1.01.01.01.01")), QStringLiteral("1.01.01.01.01"));
}

TEST_F(RelatoriosGerencialTest, CentroZeroSomaOsCentrosEAgruparSeparaCadaUm)
{
    movimento(1, D(2026, 3, 5), "C", "100", 1);
    movimento(2, D(2026, 3, 5), "C", "40", 2);
    // Centre 0 stands for all centres; the two batches are in centres 1 and 2 so that the sum and
    // the split differ.
    ParametrosBalanco p = periodo(D(2026, 3, 1), D(2026, 3, 10), 0);
    p.conta = QStringLiteral("1.01.01.00.00");
    EXPECT_EQ(figuras(DemonstrativoSaldos(p)), QStringList({"0.Geral 1.01.01.00.00 0.00 140.00 0.00 140.00 140.00"}));
    // Grouping keeps the overall row first and adds one for each centre; 100.00 and 40.00 make up
    // its 140.00.
    p.agrupar = true;
    EXPECT_EQ(figuras(DemonstrativoSaldos(p)),
              QStringList({"0.Geral 1.01.01.00.00 0.00 140.00 0.00 140.00 140.00",
                           "1.GERAL 1.01.01.00.00 0.00 100.00 0.00 100.00 100.00",
                           "2.LOJA 1.01.01.00.00 0.00 40.00 0.00 40.00 40.00"}));

    // through the dialog: the groups' headings and the names' level marks
    TFormGr_BalDemo f;
    f.show();
    f.edtDt1->SetData(D(2026, 3, 1));
    f.edtDt2->SetData(D(2026, 3, 10));
    f.edtCntCusto->setText(QStringLiteral("0"));
    // Setting the text from code does not leave the field, so the exit handler is called by hand.
    // The grouping box depends on it, and isVisible also needs the form to have been shown.
    f.edtCntCustoExit();
    ASSERT_TRUE(f.cbCCustoAgrupar->isVisible());
    f.cbCCustoAgrupar->setChecked(true);
    f.btnOkClick();
    ASSERT_EQ(impressos.size(), 1);
    const QString texto = impressos[0].textos(0).join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Listagem do Demonstrativo de Saldos entre 01/03/2026 e 10/03/2026"))) << texto.toStdString();
    for (const char *t : {"0.Geral", "1.GERAL", "2.LOJA", ".. DISPONIVEL", "..... CAIXA"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(t))) << t;
}

TEST_F(RelatoriosGerencialTest, TituloDeUmDiaEColunasDasOpcoes)
{
    // A single day replaces "entre ... e ..." with the date and its weekday, and the title then
    // ends in a space. With an account chosen, its number and name follow.
    EXPECT_EQ(TituloDemonstrativo(D(2026, 3, 10), D(2026, 3, 10), QString(), QString()),
              QStringLiteral("Listagem do Demonstrativo de Saldos de 10/03/2026 (Terça) "));
    EXPECT_EQ(TituloDemonstrativo(D(2026, 3, 1), D(2026, 3, 8), QStringLiteral("1.01.00.00.00"), QStringLiteral("DISPONIVEL")),
              QStringLiteral("Listagem do Demonstrativo de Saldos entre 01/03/2026 e 08/03/2026 :: Conta: 1.01.00.00.00 - DISPONIVEL"));
    struct Caso { bool saldo, valor; const char *colunas; };
    // With neither option the report has all five columns; choosing one or both narrows it to the
    // balance, the value or the two together.
    const Caso casos[] = {{false, false, "ACDVS"}, {true, false, "S"}, {false, true, "V"}, {true, true, "VS"}};
    for (const Caso &c : casos) {
        const ColunasBalanco k = ColunasDemonstrativo(c.saldo, c.valor);
        QString s;
        if (k.saldoAnt) s += u'A';
        if (k.credito) s += u'C';
        if (k.debito) s += u'D';
        if (k.valor) s += u'V';
        if (k.saldo) s += u'S';
        EXPECT_EQ(s, QString::fromLatin1(c.colunas)) << c.saldo << c.valor;
    }
    // the report prints only the chosen columns
    TFormRelat_Gr_BalDemo r({}, QStringLiteral("T"), ColunasDemonstrativo(true, true));
    // A column left out has no heading control at all, so the lookup gives null instead of a
    // hidden label.
    EXPECT_FALSE(r.Controle(QStringLiteral("lblSALDOANT")));
    EXPECT_FALSE(r.Controle(QStringLiteral("lblDEBITO")));
    EXPECT_TRUE(r.Controle(QStringLiteral("lblVALOR")));
    EXPECT_TRUE(r.Controle(QStringLiteral("lblSALDO")));
}

TEST_F(RelatoriosGerencialTest, MarcasDeNivelENomesNegritoOuItalico)
{
    // The mark grows with the depth of the account, by its groups other than "00": none for the
    // first level, then two, five and nine dots. The fifth level repeats the mark of the fourth.
    struct Caso { const char *conta, *marca; };
    for (const Caso &c : {Caso{"1.00.00.00.00", ""}, Caso{"1.01.00.00.00", ".. "}, Caso{"1.01.01.00.00", "..... "},
                          Caso{"1.01.01.01.00", "......... "}, Caso{"1.01.01.01.01", "......... "}})
        EXPECT_EQ(MarcaNivel(QString::fromLatin1(c.conta)), QString::fromLatin1(c.marca)) << c.conta;

    // An account below CAIXA turns CAIXA into a synthetic one, which prints in bold; GAVETA, with
    // nothing below it, prints in italic.
    conta(7, QStringLiteral("1.01.01.01.00"), QStringLiteral("GAVETA"));
    ImprimePlanoContas();
    ASSERT_EQ(impressos.size(), 1);
    // The font checks sit inside conditions and would be skipped if a text were missing; the flags
    // make that case fail.
    bool caixa = false, gaveta = false;
    for (const RelItem &i : impressos[0].paginas[0].itens) {
        if (i.texto == QStringLiteral("..... CAIXA")) {   // level 3, synthetic above GAVETA
            caixa = true;
            EXPECT_TRUE(i.fonte.bold());
        }
        if (i.texto == QStringLiteral("......... GAVETA")) {
            gaveta = true;
            EXPECT_TRUE(i.fonte.italic());
            EXPECT_FALSE(i.fonte.bold());
        }
    }
    EXPECT_TRUE(caixa && gaveta);
    // With every account inactive there is nothing to print, and the report refuses with a message
    // instead of giving an empty page.
    exec(QStringLiteral("UPDATE gr_placon SET inativar = '1'"));
    EXPECT_EQ(Recusa([] { ImprimePlanoContas(); }), QStringLiteral("Registro não encontrado."));
}

// Drives the movement file's dialog as a user would, then compares the bytes it wrote with a
// golden file once the ids, which vary, are masked.
class ArquivoMovtoTest : public RelatoriosGerencialTest
{
protected:
    QByteArray gera(const QDate &a, const QDate &b, const QString &contaNumero)
    {
        QString pasta;
        // Takes the place of opening the folder on the desktop and records the path, which is
        // compared below with the "gerencial" folder.
        TFormGr_ArquivoMovto::SetAbrePasta([&](const QString &p) { pasta = p; });
        TFormGr_ArquivoMovto f;
        f.show();
        f.edtDt1->SetData(a);
        f.edtDt2->SetData(b);
        f.edtConta->setText(contaNumero);
        f.edtContaExit();
        // A run that aborts and a run that leaves no file name both return empty bytes, so the
        // caller can test for "no file" in one way.
        try {
            f.btnOkClick();
        } catch (const EAbort &) {
            return QByteArray();
        }
        if (f.Arquivo().isEmpty()) return QByteArray();
        EXPECT_EQ(QDir(pasta), QDir(QDir(Pastas().programa).filePath(QStringLiteral("gerencial"))));
        EXPECT_TRUE(QFileInfo(f.Arquivo()).fileName().startsWith(QStringLiteral("MovtoGerencial-")));
        QFile arq(f.Arquivo());
        EXPECT_TRUE(arq.open(QIODevice::ReadOnly));
        return arq.readAll();
    }
    // The macro is a string literal joined to "/" at compile time. The file is read as raw bytes,
    // so its "\r\n" endings count in the comparison.
    static QByteArray esperado(const char *nome)
    {
        QFile f(QStringLiteral(ORVAN_DADOS_TESTE "/") + QString::fromLatin1(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        return f.readAll();
    }
    // the ids in the file differ from run to run: field 8 of each record becomes "ID"
    static QByteArray semIds(QByteArray b)
    {
        // The pattern needs the line ending after the closing quote, so just the last field of a
        // record is replaced and a quoted number in the middle stays. Latin-1 maps each byte to
        // one character and back, leaving the rest unchanged.
        QString s = QString::fromLatin1(b);
        s.replace(QRegularExpression(QStringLiteral(",\"\\d+\"\r\n")), QStringLiteral(",\"ID\"\r\n"));
        return s.toLatin1();
    }
};

TEST_F(ArquivoMovtoTest, CreditoDebitoDescontoEAspasNoHistorico)
{
    lote(1, D(2026, 3, 10));
    linha(1, "1.01.01.00.00", "3.01.00.00.00", "C", "100", 1, QStringLiteral("VENDA A VISTA"));
    // Quotation marks inside the history and an amount above a thousand test the quoting and the
    // number format of the file.
    linha(1, "1.01.01.00.00", "3.01.00.00.00", "D", "1234.56", 1, QStringLiteral("COMPRA \"URGENTE\" DE CAIXA"));
    const int principal = linha(1, "1.01.01.00.00", "3.01.00.00.00", "C", "100", 1, QStringLiteral("REC. JOAO."));
    // The discount is a line of its own against DESCONTOS, tied to the receipt by the id kept in
    // principal.
    linha(1, "1.01.01.00.00", "3.02.00.00.00", "D", "5", 1, QStringLiteral("DESCONTO REC. JOAO."), principal, true);
    // not in the file: a cancelled line, an open batch's, another branch's
    const int cancelada = linha(1, "1.01.01.00.00", "3.01.00.00.00", "C", "7");
    exec(QStringLiteral("UPDATE gr_arqi SET posicao = 'C' WHERE id = :i"), {{QStringLiteral("i"), cancelada}});
    lote(2, D(2026, 3, 10));
    linha(2, "1.01.01.00.00", "3.01.00.00.00", "C", "8");
    // Belongs to branch 2 and is closed further down, so its branch is the one reason left for it
    // to be missing from the file.
    lote(3, D(2026, 3, 10), QStringLiteral("A"), 2);
    linha(3, "1.01.01.00.00", "3.01.00.00.00", "C", "9");
    // Closes batch 1 after its lines are posted; batch 2 stays open, which keeps its line of 8.00
    // out.
    AlternaPosicaoLote(1, 1);
    exec(QStringLiteral("UPDATE gr_arq SET posicao = 'F' WHERE codigo = 3"));
    // Gives every line the same fixed status time, because the result is compared byte for byte.
    exec(QStringLiteral("UPDATE gr_arqi SET dtstatus = :d"), {{QStringLiteral("d"), QDateTime(D(2026, 3, 10), QTime(9, 15))}});

    const QByteArray arquivo = gera(D(2026, 3, 1), D(2026, 3, 31), QStringLiteral("1.01.01.00.00"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído com Sucesso!"));
    EXPECT_EQ(semIds(arquivo), esperado("movto-gerencial.txt"));
    // every record carries the id of its main line
    const QStringList linhas = QString::fromLatin1(arquivo).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Four posted lines count but five records come out: the receipt with its discount fills the
    // last three, all ending in the id of principal. The size is asserted first because the loop
    // indexes up to the fifth.
    ASSERT_EQ(linhas.size(), 5);
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(linhas[i].endsWith(QStringLiteral(",\"%1\"").arg(principal))) << i;

    // nothing in the period: no file
    EXPECT_TRUE(gera(D(2026, 4, 1), D(2026, 4, 30), QStringLiteral("1.01.01.00.00")).isEmpty());
    // The empty result must come with its own message, not the success text left by the first run.
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado!"));
}

}  // namespace
