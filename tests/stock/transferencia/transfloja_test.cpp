// Transfers between branches: the entry screen's refusals, the open-exit
// hold, saving and viewing, confirmation and cancellation at the recording
// branch only, the consult's period, the document print, the labels and the
// open items.
#include "TelaEstoqueTest.h"
#include "common/Povoado.h"

#include "stock/motivos/InfoMotivo.h"
#include "stock/posting/Locais.h"
#include "stock/posting/TransferenciaFilial.h"
#include "stock/transferencia/UnitEstTransfLoja.h"
#include "stock/transferencia/UnitEstTransfLojaCon.h"

#include "registers/labels/UnitEtiq_Avulso.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Follows transfers between branches from entry to closing: TFormEstTransfLoja records and shows
// them, TFormEstTransfLojaCon searches, confirms and cancels them, and some tests call the trf_
// routines directly. A transfer has its header in tr_fil, with posicao A, F or C, and its stock
// movements in razaloja, tied to it by processo. Cabecalho() comes before Item(), because
// operation and branch decide whether an item is accepted, and Salva() runs the whole entry and
// returns the number. Dialogs are answered by a script that must be installed beforehand and stays
// until it is replaced.
class TransfLojaTest : public Povoado<TelaEstoqueTest>
{
protected:
    void Povoa() override
    {
        // Keeps locations cached by an earlier test from showing up in the stock point box here.
        est_LimpaCacheLocais();
        Exec(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (2, 'CENTRO'), (3, 'BAIRRO')"));
        Produto(10, QStringLiteral("PARAFUSO"));
        Produto(11, QStringLiteral("PORCA"));
        // Product 10 has 8 in the store and 3 in the deposit, product 11 has 20 and 0. The
        // quantities used below lie at or just past these limits.
        Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (10, 1, 8, 3), (11, 1, 20, 0)"));
    }
    void TearDown() override
    {
        // The script and the session branch outlast the test object, so they are put back here,
        // which also covers a test that stops early at an ASSERT. The label script writes to a
        // local variable of its test and must not run after it.
        Dialogos::SetRoteiro(nullptr);
        est_LimpaCacheLocais();
        SessaoAtual().codFilial = 1;
        TelaEstoqueTest::TearDown();
    }
    // Operation (0 entry, 1 exit) and branch of a new transfer.
    static void Cabecalho(TFormEstTransfLoja &f, int op, int filial)
    {
        f.boxOp->setCurrentIndex(op);
        f.edtCodFil->setText(QString::number(filial));
    }
    // Plays the typing of one line. The exit handler is called by hand because setText() does not
    // trigger it, and without ponto the stock point box keeps its choice. A refusal comes out of
    // btnIncluirClick(), and Recusa() gives its text to the test.
    static void Item(TFormEstTransfLoja &f, int codigo, int quant, const QString &ponto = QString())
    {
        f.edtCodprod->setText(QString::number(codigo));
        f.edtCodprodExit();
        f.edtQuantProd->SetValor(Currency(quant));
        if (!ponto.isEmpty()) f.boxEstLocal->setCurrentIndex(f.boxEstLocal->findText(ponto));
        f.btnIncluirClick();
    }
    // Saves a transfer of one item; its number.
    int Salva(int op, int filial, int codigo, int quant, int estoque = 0)
    {
        TFormEstTransfLoja f;
        f.show();
        Cabecalho(f, op, filial);
        // Chosen before the item, since an exit is checked against the balance of the place
        // selected at that moment.
        f.boxEstoque->setCurrentIndex(estoque);
        Item(f, codigo, quant);
        f.btnF7Click();
        // The highest number is the one just saved as long as no greater one was inserted by hand.
        // The tests that insert 80 and 90 do so after their calls to this method.
        return Int(QStringLiteral("SELECT CAST(MAX(codigo) AS INTEGER) FROM tr_fil"));
    }
    // Prepares the answer to the reason dialog that a cancellation opens; an empty text makes the
    // script close it without saving. The text is copied into the script, because the script runs
    // after this method has returned.
    void RespondeMotivo(const QString &motivo)
    {
        Dialogos::SetRoteiro([motivo](QDialog &d) {
            // The cast is unchecked, so no other kind of dialog may open while this script is
            // installed.
            auto &m = static_cast<TFormInfoMotivo &>(d);
            if (motivo.isEmpty()) {
                d.reject();
                return;
            }
            m.edtMotivo()->setText(motivo);
            m.btnSalvarClick();
        });
    }
};

TEST_F(TransfLojaTest, RecusasDoItemEDaFinalizacao)
{
    TFormEstTransfLoja f;
    f.show();
    // the own branch: neither an item nor the save
    Cabecalho(f, 1, 1);
    EXPECT_EQ(Recusa([&] { Item(f, 10, 1); }), QStringLiteral("Filial de origem e destino não podem ser iguais."));
    Cabecalho(f, 1, 2);
    // an exit takes what the chosen place shows: nothing of 11 in the deposit
    f.boxEstoque->setCurrentIndex(1);
    EXPECT_EQ(Recusa([&] { Item(f, 11, 1); }), QStringLiteral("Quantidade solicitada está indisponível no estoque."));
    f.boxEstoque->setCurrentIndex(0);
    // One more than the 8 in the store.
    EXPECT_EQ(Recusa([&] { Item(f, 10, 9); }), QStringLiteral("Quantidade solicitada está indisponível no estoque."));
    // a code typed over a looked-up line that names no product adds nothing,
    // and the earlier product's name and balances do not stay beside it
    f.edtCodprod->setText(QStringLiteral("10"));
    f.edtCodprodExit();
    f.edtCodprod->setText(QStringLiteral("99"));
    f.edtQuantProd->SetValor(Currency(1));
    EXPECT_EQ(Recusa([&] { f.btnIncluirClick(); }), QStringLiteral("Não há mercadoria registrada com o código '99'."));
    EXPECT_TRUE(f.grid()->Vazia());
    EXPECT_TRUE(f.edtNomeProd->text().isEmpty());
    // a code typed after the look-up is looked up again: its own balance counts
    f.edtCodprod->setText(QStringLiteral("10"));
    f.edtCodprodExit();
    f.edtCodprod->setText(QStringLiteral("11"));
    // 15 tells the two balances apart: it is over the 8 of product 10 and within the 20 of product
    // 11.
    f.edtQuantProd->SetValor(Currency(15));
    f.btnIncluirClick();
    EXPECT_EQ(f.grid()->Cells(TFormEstTransfLoja::ColDescricao, 1), QStringLiteral("PORCA"));
    // F3 asks before it empties the grid, so the yes has to be queued first.
    mensagens.respostas = {true};
    f.btnF3Click();
    Item(f, 10, 1);
    // Setting the text from code works even though the field is disabled while the grid has rows.
    // This changes the branch under an existing line and reaches the check made at the save.
    f.edtCodFil->setText(QStringLiteral("1"));
    EXPECT_EQ(Recusa([&] { f.btnF7Click(); }), QStringLiteral("Não é possível finalizar o processo com sua própria filial."));
    f.edtCodFil->setText(QStringLiteral("2"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM tr_fil")), 0);
    // one product once per stock point
    EXPECT_EQ(Recusa([&] { Item(f, 10, 1); }), QStringLiteral("Registro já informado."));
    // the operation and the branch stay while the grid has rows
    EXPECT_FALSE(f.boxOp->isEnabled());
    EXPECT_FALSE(f.edtCodFil->isEnabled());
    EXPECT_FALSE(f.boxEstoque->isEnabled());
    mensagens.respostas = {true};
    f.btnF3Click();
    EXPECT_TRUE(f.grid()->Vazia());
    EXPECT_TRUE(f.boxOp->isEnabled());
    EXPECT_TRUE(f.edtCodFil->isEnabled());
    // an entry takes any quantity
    Cabecalho(f, 0, 2);
    // 500 against a store balance of 20, a quantity that an exit would be refused.
    Item(f, 11, 500);
    EXPECT_EQ(f.grid()->Cells(TFormEstTransfLoja::ColQuant, 1), QStringLiteral("500,000"));
}

TEST_F(TransfLojaTest, UmProdutoEmDoisPontosDeEstoqueSaoDuasLinhas)
{
    Config(QStringLiteral("EST_ESTOQUEDEPOSITO"), QStringLiteral("TRUE"));
    Config(QStringLiteral("EST_QUANTLOC"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO estloc (codigo, nome, codfil) VALUES (3, 'FUNDOS', 1)"));
    // Povoa() cleared the cache before location 3 existed, so it is cleared again for the form to
    // list the new row.
    est_LimpaCacheLocais();
    TFormEstTransfLoja f;
    f.show();
    // In this mode the stock point is chosen line by line in boxEstLocal, and the store or deposit
    // box is hidden.
    EXPECT_FALSE(f.boxEstoque->isVisibleTo(&f));
    Cabecalho(f, 0, 2);
    Item(f, 10, 2, QStringLiteral("00.INTERNO"));
    Item(f, 10, 4, QStringLiteral("03.FUNDOS"));
    EXPECT_EQ(Recusa([&] { Item(f, 10, 1, QStringLiteral("03.FUNDOS")); }), QStringLiteral("Registro já informado."));
    // The header row and two lines; the refused repeat added none.
    ASSERT_EQ(f.grid()->RowCount(), 3);
    f.btnF7Click();
    // 00.INTERNO counts in the store balance, so 8 + 2 = 10, while the 4 of the other line go to
    // location 3.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 10 AND codfil = 1")), Currency(10));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quantd FROM estlocqt WHERE codprod = 10 AND codloc = 3")), Currency(4));
    // an exit from a location takes that location's balance
    TFormEstTransfLoja s;
    s.show();
    Cabecalho(s, 1, 2);
    // 5 is over the 4 held in location 3, although the store balance is 10. The next call takes
    // exactly 4 and passes.
    EXPECT_EQ(Recusa([&] { Item(s, 10, 5, QStringLiteral("03.FUNDOS")); }), QStringLiteral("Quantidade solicitada está indisponível no estoque."));
    Item(s, 10, 4, QStringLiteral("03.FUNDOS"));
    EXPECT_FALSE(s.grid()->Vazia());
}

TEST_F(TransfLojaTest, SaidaAbertaRetemOProdutoAteConfirmarOuCancelar)
{
    const int saida = Salva(1, 2, 10, 5);
    // The stock leaves when the exit is saved, not when it is confirmed: 8 - 5 = 3.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 10 AND codfil = 1")), Currency(3));
    EXPECT_FALSE(impresso.filter(QStringLiteral("Transferência do Estoque entre Filiais nº %1").arg(saida, 4, 10, QLatin1Char('0'))).isEmpty());
    // Expects product 10 to be held for branch 2: the item is refused and the side panel lists the
    // open transfer with its number, a filled second column and its quantity. The hold belongs to
    // product and branch together, so the same item goes through for branch 3.
    const auto retido = [&](int numero, const char *quant) {
        TFormEstTransfLoja f;
        f.show();
        // held in either operation with that branch
        Cabecalho(f, 0, 2);
        EXPECT_EQ(Recusa([&] { Item(f, 10, 1); }),
                  QStringLiteral("O item não poderá ser confirmado até que as pendências de outras transferências sejam resolvidos."));
        EXPECT_TRUE(f.pnlItensAb->isVisibleTo(&f));
        EXPECT_EQ(f.tGridAb->Cells(0, 1), QString::number(numero));
        EXPECT_EQ(f.tGridAb->Cells(2, 1), QString::fromLatin1(quant));
        EXPECT_FALSE(f.tGridAb->Cells(1, 1).isEmpty());
        EXPECT_TRUE(f.grid()->Vazia());
        // another branch is not held
        Cabecalho(f, 0, 3);
        Item(f, 10, 1);
        EXPECT_FALSE(f.grid()->Vazia());
    };
    // The counterpart of retido: an exit of 1 to branch 2 is accepted and the panel stays hidden.
    // Nothing is saved here, so the balance is left as it was for the next step.
    const auto livre = [&] {
        TFormEstTransfLoja f;
        f.show();
        Cabecalho(f, 1, 2);
        Item(f, 10, 1);
        EXPECT_FALSE(f.grid()->Vazia());
        EXPECT_FALSE(f.pnlItensAb->isVisibleTo(&f));
    };
    retido(saida, "5,000");
    // Confirming ends the hold but gives no stock back, so 3 remain in the store and the following
    // exit of 2 fits.
    trf_Confirma(saida);
    livre();
    const int outra = Salva(1, 2, 10, 2);
    retido(outra, "2,000");
    trf_Cancela(outra, QStringLiteral("DESISTIU"));
    livre();
}

TEST_F(TransfLojaTest, CancelamentoDaSaidaDevolveOEstoqueSomenteNaFilialQueARegistrou)
{
    const int saida = Salva(1, 2, 10, 5);
    // Both transfers are recorded while the session is at branch 1, which makes that branch the
    // one allowed to close them.
    const int entrada = Salva(0, 2, 11, 4);
    TFormEstTransfLojaCon c;
    c.show();
    // Salva() stamps the current time, so a period of today alone finds both transfers.
    c.edtDt1->SetData(QDate::currentDate());
    c.edtDt2->SetData(QDate::currentDate());
    c.btnPesquisarClick();
    ASSERT_EQ(c.tQry.RecordCount(), 2);
    // The buttons act on the current row of tQry, so the row is positioned before any click.
    ASSERT_TRUE(c.tQry.Locate(QStringLiteral("CODIGO"), saida));

    // without a reason nothing changes
    RespondeMotivo(QString());
    EXPECT_EQ(Recusa([&] { c.btnCancelClick(); }), QStringLiteral("Solicitação abortada - Motivo não informado."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM tr_fil WHERE codigo = %1").arg(saida)).toString(), QStringLiteral("A"));

    // at the other branch: refused, for the exit and for the entry alike
    SessaoAtual().codFilial = 2;
    RespondeMotivo(QStringLiteral("ERRO DE DIGITACAO"));
    EXPECT_EQ(Recusa([&] { c.btnCancelClick(); }), QStringLiteral("Operação disponível somente na filial 1."));
    EXPECT_EQ(Recusa([&] { trf_Confirma(entrada); }), QStringLiteral("Operação disponível somente na filial 1."));
    SessaoAtual().codFilial = 1;

    // The script with the reason is still installed from the refused attempt, so this click finds
    // its answer ready.
    c.btnCancelClick();
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM tr_fil WHERE codigo = %1").arg(saida)).toString(), QStringLiteral("C"));
    // A cancellation adds an opposite posting and keeps the first one: -5 under TF and 5 under TF-
    // sum to 0, and the store goes from 3 back to 8.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quant FROM razaloja WHERE movto = 'TF-' AND processo = '%1'").arg(saida)), Currency(5));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(quant) FROM razaloja WHERE movto IN ('TF', 'TF-') AND processo = '%1'").arg(saida)),
              Currency(0));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 10 AND codfil = 1")), Currency(8));
    // The reason is kept outside tr_fil, in motivos, and found by table name and transfer number.
    EXPECT_EQ(Valor(QStringLiteral("SELECT motivo FROM motivos WHERE tabela = 'TR_FIL' AND codvinculo = %1").arg(saida)).toString(),
              QStringLiteral("ERRO DE DIGITACAO"));
    // Read without a new search: the screen's query already carries the reason and still stands on
    // the cancelled row.
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("MOTIVO")).AsString().trimmed(), QStringLiteral("ERRO DE DIGITACAO"));

    // confirm and cancel only while open
    EXPECT_EQ(Recusa([&] { c.btnCancelClick(); }), QStringLiteral("O cancelamento só pode ser efetuado em posição \"Aberto\"."));
    EXPECT_EQ(Recusa([&] { c.btnConfirmClick(); }), QStringLiteral("A confirmação só pode ser efetuada em posição \"Aberto\"."));
    ASSERT_TRUE(c.tQry.Locate(QStringLiteral("CODIGO"), entrada));
    // The confirmation of an open transfer asks first, and the yes lets it go on to posicao F.
    mensagens.respostas = {true};
    c.btnConfirmClick();
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("POSICAO")).AsString().trimmed(), QStringLiteral("F"));
    EXPECT_EQ(Recusa([&] { c.btnCancelClick(); }), QStringLiteral("O cancelamento só pode ser efetuado em posição \"Aberto\"."));
    // confirming moves no stock
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE processo = '%1'").arg(entrada)), 1);
}

TEST_F(TransfLojaTest, TransferenciaSalvaAbreSomenteParaLeitura)
{
    // Takes all 3 units of the deposit, so a quantity equal to the balance is accepted.
    const int saida = Salva(1, 2, 10, 3, 1);
    TFormEstTransfLoja v;
    v.SetTag(saida);
    v.show();
    EXPECT_EQ(v.boxOp->currentText(), QStringLiteral("Saída"));
    EXPECT_EQ(v.edtCodFil->text(), QStringLiteral("2"));
    EXPECT_EQ(v.edtFilNome->text().trimmed(), QStringLiteral("CENTRO"));
    EXPECT_EQ(v.boxEstoque->currentText(), QStringLiteral("Depósito"));
    EXPECT_EQ(v.grid()->Cells(TFormEstTransfLoja::ColQuant, 1), QStringLiteral("3,000"));
    EXPECT_FALSE(v.pnlTop->isEnabled());
    // The buttons are looked up by name; in the view both the save and the clear button are
    // hidden, not just disabled.
    EXPECT_FALSE(v.Controle(QStringLiteral("btnF7"))->isVisibleTo(&v));
    EXPECT_FALSE(v.Controle(QStringLiteral("btnF3"))->isVisibleTo(&v));
}

TEST_F(TransfLojaTest, SobGradeCorASalvaFalhaNaPrimeiraLinhaSemDeixarNada)
{
    TFormEstTransfLoja f;
    f.show();
    Cabecalho(f, 0, 2);
    Item(f, 10, 1);
    // Switched on after the line was accepted, so that the failure comes at the save.
    Config(QStringLiteral("Est_GradeCor"), QStringLiteral("TRUE"));
    EXPECT_TRUE(Recusa([&] { f.btnF7Click(); }).startsWith(QStringLiteral("Grade não declarada no item cód. 10")));
    // A failed save may leave neither a header nor a posting behind.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM tr_fil")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja")), 0);
}

TEST_F(TransfLojaTest, ConsultaPorEmissaoEntreOsDiasDoPeriodo)
{
    // The emissions sit on the edges of the period searched below. 18:00 on the last day is
    // inside, midnight of the day after is outside, and midnight of the first day is inside, so
    // the end date covers its whole day.
    Exec(QStringLiteral("INSERT INTO tr_fil (codigo, emissao, posicao, op, fil_o, fil_d) VALUES "
                        "(1, '2026-05-31 18:00:00', 'A', 'S', 1, 2), (2, '2026-06-01 00:00:00', 'A', 'S', 1, 2), "
                        "(3, '2026-05-01 00:00:00', 'F', 'E', 3, 1)"));
    TFormEstTransfLojaCon c;
    c.show();
    c.edtDt1->SetData(QDate(2026, 5, 1));
    c.edtDt2->SetData(QDate(2026, 5, 31));
    c.btnPesquisarClick();
    QList<int> numeros;
    for (c.tQry.First(); !c.tQry.Eof(); c.tQry.Next()) numeros << c.tQry.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    // Transfer 3 was issued before 1 and still comes second, so the rows are not in order of
    // emission.
    EXPECT_EQ(numeros, (QList<int>{1, 3}));
    // the other branch's name: the destination of an exit, the origin of an entry
    c.tQry.First();
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("FILIAL")).AsString().trimmed(), QStringLiteral("CENTRO"));
    c.tQry.Next();
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("FILIAL")).AsString().trimmed(), QStringLiteral("BAIRRO"));
    c.Comecar();
    // Transfers 1 and 3 differ in posicao, A and F, so a search by position can match just one of
    // them.
    c.boxPosicao->setCurrentIndex(2);
    c.btnPesquisarClick();
    EXPECT_EQ(c.tQry.RecordCount(), 1);
}

TEST_F(TransfLojaTest, DocumentoImprimeQuantidadesPositivasEOsCodigosDeBarras)
{
    // Product 11 has a code that starts with F and a numeric one, product 10 an F code alone. The
    // print takes 7891000100103 for product 11 and leaves the field blank for product 10, so F
    // codes are passed over.
    Exec(QStringLiteral("INSERT INTO estcod (ean, codigo) VALUES ('F123', 11), ('7891000100103', 11), ('F999', 10)"));
    const int saida = Salva(1, 2, 11, 10);
    const int entrada = Salva(0, 3, 10, 10);
    for (int n : {saida, entrada}) {
        SCOPED_TRACE(n);
        TQuery cab, itens;
        trf_DadosImpressao(n, cab, itens);
        ASSERT_EQ(itens.RecordCount(), 1);
        // The exit is posted as -10 and the entry as 10, and both documents show 10.
        EXPECT_EQ(itens.FieldByName(QStringLiteral("QUANT")).AsCurrency(), Currency(10));
        EXPECT_EQ(itens.FindField(QStringLiteral("CODAUX1")), nullptr);
        EXPECT_EQ(itens.FieldByName(QStringLiteral("EAN")).AsString().trimmed(), n == saida ? QStringLiteral("7891000100103") : QString());
    }
    // the work tables went with the print
    TQuery cab, itens;
    trf_DadosImpressao(saida, cab, itens);
    // a transfer without postings prints its header and no line
    Exec(QStringLiteral("INSERT INTO tr_fil (codigo, emissao, posicao, op, fil_o, fil_d) VALUES (90, '2026-05-02 10:00:00', 'A', 'S', 1, 2)"));
    // Salva() prints as well, so its output is dropped and the lines checked below come from
    // transfer 90 alone.
    impresso.clear();
    TFormEstTransfLojaCon::RelatSimples(90);
    EXPECT_FALSE(impresso.filter(QStringLiteral("0 Registro(s).")).isEmpty());
    EXPECT_FALSE(impresso.filter(QStringLiteral("Operação: Saída")).isEmpty());
    EXPECT_FALSE(impresso.filter(QStringLiteral("ESTOQUISTA")).isEmpty());
    EXPECT_FALSE(impresso.filter(QStringLiteral("RECEPTOR")).isEmpty());
}

TEST_F(TransfLojaTest, EtiquetasEItensAbertos)
{
    // a stock transfer's labels read its origin rows: each product once
    Exec(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, tipo, info, codfil) VALUES "
                        "(10, '2026-05-02 10:00:00', 'TR', '5', -2, 'L', '000001A', 1), "
                        "(10, '2026-05-02 10:00:00', 'TR', '5', 2, 'D', '000001B', 1)"));
    QStringList etiquetas;
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &e = static_cast<TFormEtiq_Avulso &>(d);
        etiquetas << e.windowTitle();
        // Row 0 is the header, so reading starts at 1. Columns 0 and 2 are joined into texts such
        // as 000010=2.
        for (int l = 1; l < e.grid->RowCount(); ++l) etiquetas << e.grid->Cells(0, l) + QLatin1Char('=') + e.grid->Cells(2, l);
    });
    TFormEstTransfLojaCon::etiq(5, QStringLiteral("TR"));
    // The origin row holds -2 and gives a label quantity of 2; the destination row of 2 adds no
    // second label.
    EXPECT_EQ(etiquetas, (QStringList{QStringLiteral("Transferência de Estoque nº 0005"), QStringLiteral("000010=2")}));
    // Removed before the next steps, because this script takes whatever dialog opens for the label
    // one.
    Dialogos::SetRoteiro(nullptr);

    // an open exit of 4 from here and an open entry of 4 recorded elsewhere from here
    Salva(1, 2, 11, 4);
    Exec(QStringLiteral("INSERT INTO tr_fil (codigo, emissao, posicao, op, fil_o, fil_d) VALUES (80, %1, 'A', 'E', 1, 2)")
             .arg(SQL_Data(QDateTime::currentDateTime(), 3)));
    Exec(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, tipo, codfil) VALUES "
                        "(11, %1, 'TF', '80', 4, 'L', 2)")
             .arg(SQL_Data(QDateTime::currentDateTime(), 3)));
    TQuery r;
    trf_ItensAbertos(QDate::currentDate(), QDate::currentDate(), 0, 0, QString(), r);
    ASSERT_EQ(r.RecordCount(), 1);
    // Both transfers fall into one row for product 11, where the -4 of the exit and the 4 of the
    // entry cancel out.
    EXPECT_EQ(r.FieldByName(QStringLiteral("QUANT")).AsCurrency(), Currency(0));
    // The open postings concern product 11, PORCA, so the text PARAF finds no row.
    trf_ItensAbertos(QDate::currentDate(), QDate::currentDate(), 3, 0, QStringLiteral("PARAF"), r);
    EXPECT_EQ(r.RecordCount(), 0);
}
