// The stock transfer entry: postings of a line, grouped documents per
// origin, the balance check modes, the refusals of "Incluir", the open
// transfer question, the read-only view and the report.
#include "TelaEstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Locais.h"
#include "stock/transferencia/UnitEstTransferenciaReg.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

// Drives the stock transfer form TFormEstTransferenciaReg through its controls and click methods,
// then checks the rows left in transest, razaloja, estqt and estlocqt, the messages shown and the
// text printed. Povoa() gives products 10 and 11 the balances that the expected sums start from,
// and Linha() plays a user typing one line and pressing Incluir. Refusals reach a test as EAbort
// with their text in mensagens, whose respostas hold the answers to questions. Config() has to run
// before the action that depends on the setting, and saved documents are read back by a second
// form opened with their number as its tag.
class TransferenciaTest : public Povoado<TelaEstoqueTest>
{
protected:
    void Povoa() override
    {
        // Emptied before the data goes in and again in TearDown(), so that a location list cached
        // under one test's settings and rows does not serve another.
        est_LimpaCacheLocais();
        Produto(10, QStringLiteral("PARAFUSO"));
        Produto(11, QStringLiteral("PORCA"));
        // qtl is the store balance and qtd the deposit: product 10 starts with 2 and 10, product
        // 11 with 20 and 0. Changing these numbers changes the totals and refusals expected below.
        Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (10, 1, 2, 10), (11, 1, 20, 0)"));
    }
    void TearDown() override
    {
        est_LimpaCacheLocais();
        TelaEstoqueTest::TearDown();
    }
    // The product look-up has to run before the line is included, so the order of the steps
    // matters. Without destino the destination box stays as it is, which suits the plain mode,
    // where an origin such as "Depósito/Loja" names both ends. A refusal leaves as EAbort from the
    // last call.
    void Linha(TFormEstTransferenciaReg &f, int codigo, int quant, const QString &origem, const QString &destino = QString())
    {
        f.edtCodigo->setText(QString::number(codigo));
        // setText() does not move the focus, so the exit handler that looks the code up is called
        // by hand.
        f.SaiCodigo();
        f.edtQuant->SetValor(Currency(quant));
        // findText() gives -1 for a text that is not in the list, and that would clear the choice,
        // so the text must match an item exactly.
        f.cbOrigem->setCurrentIndex(f.cbOrigem->findText(origem));
        if (!destino.isEmpty()) f.cbDestino->setCurrentIndex(f.cbDestino->findText(destino));
        f.btnIncluirClick();
    }
};

TEST_F(TransferenciaTest, DepositoParaLojaPostaAsDuasLinhasEReabreSomenteLeitura)
{
    // Seeds the number counter so that the document number is known in advance: the save takes 7.
    Exec(QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES ('TRANSEST', 7)"));
    {
        TFormEstTransferenciaReg f;
        f.show();
        f.edtRequerente->setText(QStringLiteral("JOAO"));
        Linha(f, 10, 5, QStringLiteral("Depósito/Loja"));
        f.btnF7Click();
        EXPECT_TRUE(f.grid()->Vazia());
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM transest WHERE codigo = 7")).toString(), QStringLiteral("F"));
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT codigo, movto, processo, quant, tipo, info FROM razaloja ORDER BY chavepri"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    // One line makes two postings, origin first: 5 leave D as -5 and 5 enter L. INFO is the line
    // number in six digits plus A for the origin or B for the destination.
    const struct { int quant; const char *tipo, *info; } esperado[] = {{-5, "D", "000001A"}, {5, "L", "000001B"}};
    for (const auto &e : esperado) {
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 10);
        EXPECT_EQ(q.FieldByName(QStringLiteral("MOVTO")).AsString().trimmed(), QStringLiteral("TR"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("PROCESSO")).AsString().trimmed(), QStringLiteral("7"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("QUANT")).AsCurrency(), Currency(e.quant));
        EXPECT_EQ(q.FieldByName(QStringLiteral("TIPO")).AsString().trimmed(), QString::fromLatin1(e.tipo));
        EXPECT_EQ(q.FieldByName(QStringLiteral("INFO")).AsString().trimmed(), QString::fromLatin1(e.info));
        q.Next();
    }
    // 2 in the store plus the 5 received.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 10")), Currency(7));
    // Searched by part of the text, because the printed line goes on with the emission time, which
    // changes from run to run.
    EXPECT_FALSE(impresso.filter(QStringLiteral("Transferência de Estoque nº 000007 :: Emissão: ")).isEmpty());
    EXPECT_TRUE(impresso.contains(QStringLiteral("Requerente:  JOAO")));
    EXPECT_FALSE(impresso.filter(QStringLiteral("Quant. Total: 5,000")).isEmpty());
    EXPECT_FALSE(impresso.filter(QStringLiteral("10.PARAFUSO")).isEmpty());

    TFormEstTransferenciaReg v;
    // The number goes into the tag before show(), which then loads the saved document and locks
    // the entry fields.
    v.SetTag(7);
    v.show();
    EXPECT_FALSE(v.edtCodigo->isEnabled());
    EXPECT_EQ(v.edtRequerente->text(), QStringLiteral("JOAO"));
    ASSERT_EQ(v.grid()->RowCount(), 3);
    EXPECT_EQ(v.grid()->Cells(TFormEstTransferenciaReg::ColOrigem, 1), QStringLiteral("Depósito/Loja"));
    EXPECT_EQ(v.grid()->Cells(TFormEstTransferenciaReg::ColQuant, 1), QStringLiteral("5,000"));
}

TEST_F(TransferenciaTest, ConferenciaDoSaldoConformeEstTransProcSld)
{
    struct Caso { const char *modo; QList<bool> respostas; bool aceito; const char *msg; };
    // Mode 0 takes the line silently, 1 refuses it, and 3 asks and follows the answer, so 3
    // appears once with a no and once with a yes.
    const Caso casos[] = {{"0", {}, true, ""},
                          {"1", {}, false, "Quantidade solicitada ultrapassa o saldo disponível."},
                          {"3", {false}, false, "Quantidade solicitada ultrapassa o saldo disponível.\nDeseja continuar?"},
                          {"3", {true}, true, "Quantidade solicitada ultrapassa o saldo disponível.\nDeseja continuar?"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modo);
        // The setting is in place before the form is built, and the earlier messages are dropped
        // so that the last check sees this case alone.
        Config(QStringLiteral("EstTransProcSld"), QString::fromLatin1(c.modo));
        mensagens.limpa();
        mensagens.respostas = c.respostas;
        TFormEstTransferenciaReg f;
        f.show();
        // 2 in the store: 3 is more than there is
        if (c.aceito) {
            Linha(f, 10, 3, QStringLiteral("Loja/Depósito"));
            EXPECT_FALSE(f.grid()->Vazia());
        } else {
            EXPECT_THROW(Linha(f, 10, 3, QStringLiteral("Loja/Depósito")), EAbort);
            EXPECT_TRUE(f.grid()->Vazia());
        }
        // The texts are joined, so an unexpected second message would add a '|' and fail the
        // comparison too.
        EXPECT_EQ(mensagens.textos().join(QLatin1Char('|')), QString::fromUtf8(c.msg));
    }
}

TEST_F(TransferenciaTest, RecusasDoIncluirETransferenciaEmAbertoDaFilial)
{
    // With these two settings on, the saved transfer stays open with posicao A, where the first
    // test ends in F. The question tested at the end needs such an open document.
    Config(QStringLiteral("EST_ESTOQUEDEPOSITO"), QStringLiteral("TRUE"));
    Config(QStringLiteral("Est_TransfEstAb"), QStringLiteral("TRUE"));
    TFormEstTransferenciaReg f;
    f.show();
    f.edtCodigo->setText(QStringLiteral("0"));
    EXPECT_THROW(f.btnIncluirClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Item não informado ou inválido."));
    Linha(f, 11, 1, QStringLiteral("Loja/Depósito"));
    // The quantity differs and the line still counts as a repeat: product and direction decide,
    // not the amount. The reverse direction is accepted next as a line of its own.
    EXPECT_THROW(Linha(f, 11, 2, QStringLiteral("Loja/Depósito")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Operação com o item informado já lançado."));
    // The deposit has 0 of product 11 and the line still goes in, as this test sets no
    // EstTransProcSld mode.
    Linha(f, 11, 2, QStringLiteral("Depósito/Loja"));
    f.btnF7Click();
    const int aberta = Int(QStringLiteral("SELECT codigo FROM transest"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM transest")).toString(), QStringLiteral("A"));

    // an open transfer of another branch asks nothing
    Exec(QStringLiteral("UPDATE transest SET codfil = 2"));
    mensagens.limpa();
    Linha(f, 11, 1, QStringLiteral("Loja/Depósito"));
    EXPECT_TRUE(mensagens.textos().isEmpty());
    // The next Linha() uses the same product and direction, so the grid is emptied to keep it from
    // being refused as a repeat.
    f.grid()->Limpar();
    Exec(QStringLiteral("UPDATE transest SET codfil = 1"));
    mensagens.respostas = {false};
    EXPECT_THROW(Linha(f, 11, 1, QStringLiteral("Loja/Depósito")), EAbort);
    // The number is padded with zeros to six places, so 12 would read 000012.
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Existe uma Transferência em Aberta (nº %1) do item informado.\nDeseja continuar?")
                                      .arg(aberta, 6, 10, QLatin1Char('0')));
}

TEST_F(TransferenciaTest, LocaisAgrupadosPorOrigemGeramUmDocumentoPorOrigem)
{
    // EST_QUANTLOC puts the form in location mode, with a destination chosen apart from the
    // origin. The second setting splits a save into documents by origin.
    Config(QStringLiteral("EST_QUANTLOC"), QStringLiteral("TRUE"));
    Config(QStringLiteral("Est_TransfAgrupSldOrigem"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO estloc (codigo, nome, codfil) VALUES (1, 'A', 1), (2, 'B', 1), (3, 'X', 1), (4, 'Y', 1), (5, 'Z', 1)"));
    // Opening balances: 50 of product 10 in location 01 and, below, 50 of product 11 in location
    // 02.
    est_AtuEstoque(10, QStringLiteral("BL"), QStringLiteral("1"), QDateTime::currentDateTime(), Currency(50), 0, 0, 0, Currency(0),
                   Currency(0), QStringLiteral("01"), 1, QString());
    est_AtuEstoque(11, QStringLiteral("BL"), QStringLiteral("1"), QDateTime::currentDateTime(), Currency(50), 0, 0, 0, Currency(0),
                   Currency(0), QStringLiteral("02"), 1, QString());
    // The opening postings carry process '1', a number that a transfer may also get. Left in
    // place, they could turn up in infos() beside the transfer's own rows.
    Exec(QStringLiteral("DELETE FROM razaloja"));
    TFormEstTransferenciaReg f;
    f.show();
    ASSERT_TRUE(f.ModoLocal());
    EXPECT_EQ(f.cbOrigem->itemText(0), QStringLiteral("00.INTERNO"));
    f.edtCodigo->setText(QStringLiteral("10"));
    f.SaiCodigo();
    f.edtQuant->SetValor(Currency(1));
    f.cbOrigem->setCurrentIndex(f.cbOrigem->findText(QStringLiteral("01.A")));
    f.cbDestino->setCurrentIndex(f.cbDestino->findText(QStringLiteral("01.A")));
    EXPECT_THROW(f.btnIncluirClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("As opções de origem/destino não podem ser iguais."));

    Linha(f, 10, 3, QStringLiteral("01.A"), QStringLiteral("03.X"));
    Linha(f, 11, 4, QStringLiteral("02.B"), QStringLiteral("04.Y"));
    // Shares origin 01.A with the first line although 02.B came between them, so three lines make
    // two documents: lines need not be neighbours to be grouped.
    Linha(f, 10, 5, QStringLiteral("01.A"), QStringLiteral("05.Z"));
    f.btnF7Click();
    ASSERT_EQ(f.Criadas().size(), 2);
    // Documents come in the order in which their origins first appeared: [0] is 01.A and [1] is
    // 02.B.
    const QString a = QString::number(f.Criadas()[0]), b = QString::number(f.Criadas()[1]);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM transest")), 2);
    auto infos = [this](const QString &doc) {
        TQuery q;
        q.SetSQL(QStringLiteral("SELECT info FROM razaloja WHERE processo = :p ORDER BY chavepri"));
        q.Param(QStringLiteral("p"), doc);
        q.Open();
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) l << q.Fields(0).AsString().trimmed();
        return l;
    };
    // Two lines give four postings and one line gives two. The line numbers start again at 000001
    // in the second document.
    EXPECT_EQ(infos(a), QStringList({QStringLiteral("000001A"), QStringLiteral("000001B"), QStringLiteral("000002A"), QStringLiteral("000002B")}));
    EXPECT_EQ(infos(b), QStringList({QStringLiteral("000001A"), QStringLiteral("000001B")}));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quantd FROM estlocqt WHERE codprod = 10 AND codloc = 5")), Currency(5));
    // 50 - 3 - 5 = 42, as both lines of the first document left location 1.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quantd FROM estlocqt WHERE codprod = 10 AND codloc = 1")), Currency(42));

    TFormEstTransferenciaReg v;
    v.SetTag(f.Criadas()[0]);
    v.show();
    ASSERT_EQ(v.grid()->RowCount(), 3);
    // Row 0 is the header, so row 2 is the document's second line, which was the third one typed.
    EXPECT_EQ(v.grid()->Cells(TFormEstTransferenciaReg::ColOrigem, 2), QStringLiteral("01.A"));
    EXPECT_EQ(v.grid()->Cells(TFormEstTransferenciaReg::ColDestino, 2), QStringLiteral("05.Z"));
}

TEST_F(TransferenciaTest, RotulosSeguemSeusControlesEAOrigemCabeInteira)
{
    // Finds a label by its exact text and tells whether it would show inside the form. A label
    // that is not found records a failure, because the false returned would otherwise satisfy the
    // EXPECT_FALSE checks.
    auto rotulo = [](TFormEstTransferenciaReg &f, const char *texto) {
        for (QLabel *l : f.findChildren<QLabel *>())
            if (l->text() == QString::fromUtf8(texto)) return l->isVisibleTo(&f);
        ADD_FAILURE() << texto;
        return false;
    };
    {
        TFormEstTransferenciaReg f;
        f.show();
        // Lets pending layout events run before any width is measured.
        QCoreApplication::processEvents();
        EXPECT_FALSE(rotulo(f, "Destino:")) << "plain mode has no destination";
        EXPECT_FALSE(rotulo(f, "Múltiplo:")) << "no product with a multiple chosen";
        const QFontMetrics fm(f.cbOrigem->font());
        for (int i = 0; i < f.cbOrigem->count(); ++i)
            EXPECT_GT(f.cbOrigem->sizeHint().width(), fm.horizontalAdvance(f.cbOrigem->itemText(i)) + 20) << f.cbOrigem->itemText(i).toStdString();
        EXPECT_GE(f.lblDescricao->width(), QFontMetrics(f.lblDescricao->font()).horizontalAdvance(QStringLiteral("PARAFUSO SEXTAVADO 3/8")))
            << "a product name is read in its panel";
    }
    // Set between the two forms, so that the second one is built in location mode and the first
    // never sees the change.
    Config(QStringLiteral("EST_QUANTLOC"), QStringLiteral("TRUE"));
    TFormEstTransferenciaReg f;
    f.show();
    EXPECT_TRUE(rotulo(f, "Destino:"));
}
