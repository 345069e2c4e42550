// Receipts: the texts of a receipt for each operation, the register dialog
// in its three ways of opening, and the point-of-sale totals and the two
// other dialogs of the movement entry.
#include "GerencialTest.h"

#include "finance/management/UnitGr_MovtoDialogos.h"
#include "finance/management/UnitGr_RecibosReg.h"
#include "finance/management/razao/Lancamentos.h"
#include "finance/management/razao/Recibos.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"
#include "frame/datareports/FormRelat.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace gerencial;

namespace {

// Fixture with a company, its address and client 10, the data a receipt takes its texts from.
// Printed reports are captured in a list, so the dialogs can run up to printing and the test can
// read the pages.
class RecibosTest : public Povoado<GerencialTest>
{
protected:
    void Povoa() override
    {
        SessaoAtual().nomeEmpresa = QStringLiteral("LOJA MODELO LTDA");
        SessaoAtual().cnpjEmpresa = QStringLiteral("11.222.333/0001-81");
        // The session city is written with its accent and the CIDADE setting below without, so the
        // expected texts show which of the two each line uses.
        SessaoAtual().inicio.cidade = QStringLiteral("Florianópolis");
        Config(QStringLiteral("ENDERECO"), QStringLiteral("RUA DO COMERCIO"));
        Config(QStringLiteral("NUMERO"), QStringLiteral("100"));
        Config(QStringLiteral("BAIRRO"), QStringLiteral("CENTRO"));
        Config(QStringLiteral("CIDADE"), QStringLiteral("FLORIANOPOLIS"));
        Config(QStringLiteral("ESTADO"), QStringLiteral("SC"));
        Config(QStringLiteral("CEP"), QStringLiteral("88010-000"));
        clienteJoao();
    }
    int recibo(const char *op, const char *valor)
    {
        // Stores a receipt for client 10 and returns its code. The operation is not checked on
        // storing, which lets a test save an unknown one and see it refused later.
        return GravaRecibo({0, QString::fromLatin1(op), R(valor), 10, QStringLiteral("ALUGUEL DE MARÇO"), D(2026, 3, 5)}, 1, 1);
    }
    RelatoriosCapturados relatorios;
    // A reference into `relatorios`, so it has to be declared after it.
    QList<RelDocumento> &impressos = relatorios.documentos;
};

TEST_F(RecibosTest, TextosDoReciboParaReceberEPagar)
{
    // Receiving: the client is the one who paid, and the company issues the receipt with its own
    // address.
    const TextosRecibo r = TextosDoRecibo(recibo("R", "1500"));
    EXPECT_EQ(r.recebemosDe, QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(r.cpfRecebemosDe, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(r.emitente, QStringLiteral("LOJA MODELO LTDA"));
    EXPECT_EQ(r.cnpjEmitente, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(r.cabecalhoCanhoto, QStringLiteral("RECEBEMOS DE:"));
    // no complement: no double blank
    EXPECT_EQ(r.endereco1, QStringLiteral("RUA DO COMERCIO Nº 100 CENTRO"));
    EXPECT_EQ(r.endereco2, QStringLiteral("FLORIANOPOLIS/SC - CEP: 88010-000"));
    // The accent shows that the place comes from the session city, put in capitals, and not from
    // the CIDADE setting used in the address.
    EXPECT_EQ(r.linhaData, QStringLiteral("FLORIANÓPOLIS, 05 DE MARÇO DE 2026."));
    EXPECT_EQ(r.valor, QStringLiteral("1.500,00"));
    EXPECT_EQ(r.numero.size(), 6);
    // The complement goes between the number and the district.
    Config(QStringLiteral("COMPLEM"), QStringLiteral("SALA 2"));
    EXPECT_EQ(TextosDoRecibo(recibo("R", "1")).endereco1, QStringLiteral("RUA DO COMERCIO Nº 100 SALA 2 CENTRO"));

    // Paying turns the roles round: the company is the payer, the client becomes the issuer and
    // gives the address, and the company signs the stub.
    const TextosRecibo p = TextosDoRecibo(recibo("P", "80"));
    EXPECT_EQ(p.recebemosDe, QStringLiteral("LOJA MODELO LTDA"));
    EXPECT_EQ(p.emitente, QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(p.cabecalhoCanhoto, QStringLiteral("PAGAMOS A:"));
    EXPECT_EQ(p.cpfCanhoto, QStringLiteral("CPF/CNPJ: 123.456.789-09"));
    EXPECT_EQ(p.endereco1, QStringLiteral("RUA DAS FLORES Nº 12 - CENTRO"));
    EXPECT_EQ(p.assinaturaCanhoto, QStringLiteral("LOJA MODELO LTDA"));

    EXPECT_EQ(Recusa([] { TextosDoRecibo(999); }), QStringLiteral("Registro para emissão do recibo não encontrado."));
    // The receipt exists, so the refusal comes from its operation and not from the lookup; the
    // message shows the number padded to six digits.
    const int x = recibo("X", "1");
    EXPECT_EQ(Recusa([x] { TextosDoRecibo(x); }),
              QStringLiteral("Operação desconhecida na emissão do Recibo nº %1.").arg(x, 6, 10, QLatin1Char('0')));
}

TEST_F(RecibosTest, DialogoNovoLimpaChamadoPeloMovimentoFechaComTagMostra)
{
    TFormGr_RecibosReg f;
    f.show();
    EXPECT_EQ(f.lblResp->text(), QStringLiteral("Fornecedor:"));
    f.boxOp->setCurrentIndex(1);
    // The handler is called directly. It changes the label to match the operation: supplier when
    // paying, client when receiving.
    f.boxOpClick();
    EXPECT_EQ(f.lblResp->text(), QStringLiteral("Cliente:"));
    f.edtResp->setText(QStringLiteral("10"));
    // Leaving the field looks up the code and shows the name beside it.
    f.edtRespExit();
    EXPECT_EQ(f.lblNomeResp->text(), QStringLiteral("JOAO DA SILVA"));
    // The amount is still empty as well, but the missing history is what gets reported. Nothing is
    // printed at this point, as the single document counted further down confirms.
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Favor informar o campo \"Histórico\"."));
    f.edtHistorico->setText(QStringLiteral("SINAL"));
    f.edtValor->SetValor(R("50"));
    f.btnOkClick();
    ASSERT_EQ(impressos.size(), 1);
    const QString pagina = impressos[0].textos(0).join(u'\n');
    EXPECT_TRUE(pagina.contains(QStringLiteral("RECIBO DE PAGAMENTO")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("JOAO DA SILVA")));
    // Joining the columns checks the whole row in one comparison: received, client 10, and
    // position F after printing. It also relies on the table holding just this receipt.
    EXPECT_EQ(texto(QStringLiteral("SELECT op || '|' || resp || '|' || historico || '|' || posicao FROM recibos")),
              QStringLiteral("R|10|SINAL|F"));
    // a new receipt from the consult: the dialog clears itself for the next
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.edtHistorico->text().isEmpty());

    // shown with its number: no OK, the stored receipt
    const int n = f.CodigoRecibo;
    TFormGr_RecibosReg g;
    // The tag is given before the form is shown, and it is what makes the form open for display
    // instead of entry.
    g.SetTag(n);
    g.show();
    EXPECT_FALSE(g.findChild<QPushButton *>(QStringLiteral("btnOK"))->isVisible());
    EXPECT_EQ(g.edtHistorico->text(), QStringLiteral("SINAL"));
    EXPECT_EQ(g.lblNomeResp->text(), QStringLiteral("JOAO DA SILVA"));
    // The dialog pads the code to nine digits, unlike the six used in the receipt texts.
    EXPECT_EQ(g.edtCodigo->text(), QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0')));

    // from a movement line it closes after printing
    TFormGr_RecibosReg h;
    h.show();
    // The call fills in operation, person, history, amount and date, so OK goes through without
    // further input.
    h.ChamadaPeloMovimento(QStringLiteral("Pagar"), 10, QStringLiteral("PAG. JOAO DA SILVA."), R("30"), QDate::currentDate());
    EXPECT_EQ(h.lblResp->text(), QStringLiteral("Fornecedor:"));
    h.btnOkClick();
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(impressos.size(), 2);
}

TEST_F(RecibosTest, TotaisDoPdvContamCadaVendaUmaVez)
{
    auto mov = [&](const char *proc, const char *movto, const char *especie, const char *valor, int caixa, const QDate &d) {
        exec(QStringLiteral("INSERT INTO movpdv (processo, movto, valor, data, ncaixa, especie, codfil) VALUES (:p, :m, :v, :d, :x, :e, 1)"),
             {{QStringLiteral("p"), QString::fromLatin1(proc)}, {QStringLiteral("m"), QString::fromLatin1(movto)},
              {QStringLiteral("v"), QVariant::fromValue(R(valor))}, {QStringLiteral("d"), QDateTime(d, QTime(15, 0))},
              {QStringLiteral("x"), caixa}, {QStringLiteral("e"), QString::fromLatin1(especie)}});
    };
    const QDate d = D(2026, 3, 5);
    mov("1", "VE", "DN", "50", 1, d);
    mov("1", "VE", "DN", "50", 1, d);     // the same sale, kind and register: once
    mov("2", "VE", "CT", "30", 2, d);
    mov("3", "VE", "NN", "99", 1, d);     // left out
    // One day later, outside the period.
    mov("4", "VE", "DN", "7", 1, d.addDays(1));
    mov("5", "DV", "DN", "20", 1, d);
    FiltroTotaisPdv f;
    f.inicio = f.fim = d;
    f.movimento = 1;
    // Sale 1 counts once for 50 and sale 2 adds 30. Kind NN, the sale of the next day and the
    // return stay out.
    EXPECT_EQ(TotalMovimentosPdv(f).total, R("80"));
    f.caixa = 2;
    EXPECT_EQ(TotalMovimentosPdv(f).total, R("30"));
    // Zero switches a filter off, for the register as well as for the kind.
    f.caixa = 0;
    f.especie = 2;
    // Kind 2 is DN, so the 30 in CT drops out.
    EXPECT_EQ(TotalMovimentosPdv(f).total, R("50"));
    f.especie = 0;
    f.movimento = 2;
    // Movement 2 selects the returns, which come out negative.
    EXPECT_EQ(TotalMovimentosPdv(f).total, R("-20"));

    // the dialog: an empty register number becomes 0, the history names the filters
    TFormGr_FiltroVendaLancto g;
    g.show();
    g.edtDt1->SetData(d);
    g.edtDt2->SetData(d);
    // The list positions carry the same codes as the filter above: 1 for sales, 2 for cash. The
    // expected 50 is therefore the same figure.
    g.boxMovimento->setCurrentIndex(1);
    g.boxExpecie->setCurrentIndex(2);
    g.edtNCaixa->clear();
    // Answers prepared before the click, since the handler asks its questions while it runs; one
    // of them shows the total found and offers the entry.
    mensagens.respostas = {true, true};
    g.btnOkClick();
    EXPECT_EQ(g.edtNCaixa->text(), QStringLiteral("0"));
    EXPECT_EQ(g.ValorTotal, R("50"));
    EXPECT_EQ(g.Historico, QStringLiteral("Vendas no período de 05/03/2026 a 05/03/2026, espécie Dinheiro."));
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("A pesquisa obteve um total de R$ 50,00. Deseja fazer lançamento?")));
}

TEST_F(RecibosTest, RateioConfirmadoSoComOTotalExato)
{
    TFormGr_ConfirmaRateio f;
    f.ValorRateio = R("100");
    f.show();
    // With no parts there is nothing to confirm, and this is refused before the total is compared.
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Registro não encontrado."));
    // Three parts of 33.33 make 99.99. The missing cent is enough for a refusal: there is no
    // tolerance for rounding.
    for (const char *c : {"1.GERAL", "2.LOJA", "3.DEPOSITO"}) f.AdicionaParte(QStringLiteral("33%"), QString::fromLatin1(c), R("33.33"));
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("O Valor Total difere do informado anteriormente!"));
    EXPECT_FALSE(f.Confirmado);
    // editing the last part
    f.gridConfirma->SetRow(3);
    // The double click opens a small panel over the selected part; Enter in its field writes the
    // amount back and hides the panel.
    f.gridConfirmaDblClick();
    EXPECT_TRUE(f.pnlValor->isVisible());
    f.edtValorFinal->SetValor(R("33.34"));
    f.edtValorFinalEnter();
    EXPECT_FALSE(f.pnlValor->isVisible());
    // 33.33 + 33.33 + 33.34 = 100.00, equal to ValorRateio, so this time Confirmado is set.
    f.btnOkClick();
    EXPECT_TRUE(f.Confirmado);
}

}  // namespace
