// The fiscal side reports: which rows each one lists, read from the laid-out
// pages.
#include "FiscalTeste.h"

#include "fiscal/relatorios/RelatoriosFisco.h"

#include "frame/controls/Edits.h"
#include "common/RelatoriosCapturados.h"
#include "frame/datareports/FormRelat.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>

// Reports are captured instead of printed, so a test runs a form and then searches the text of the
// last one laid out.
class RelatoriosFiscoTeste : public FiscalTeste
{
protected:
    // Every text of the last report, its lines joined by "|".
    QString impresso() const { return relatorios.ultimo(u'|'); }
    RelatoriosCapturados relatorios;
    // Bound to a member of relatorios, so it must stay declared after it: members are built in the
    // order of their declaration.
    QList<RelDocumento> &docs = relatorios.documentos;
};

TEST_F(RelatoriosFiscoTeste, ItensComNcmDesconhecidoDoIbpt)
{
    exec("INSERT INTO ibpt_ncm (ncm, descricao, aliqnac, aliqimp) VALUES ('21069090', 'X', 1, 1)");
    // Covers a null, an empty and an unknown NCM on active items, plus an inactive item whose NCM
    // is just as unknown.
    exec("INSERT INTO estoque (codigo, nome, situacao, codncm) VALUES (10, 'SEM NCM', 'A', NULL), (11, 'NCM VAZIO', 'A', ''), "
         "(12, 'NCM ESTRANHO', 'A', '99999999'), (13, 'INATIVO', 'I', '99999999')");
    // The fixture's own items are made active so that CANETA can be missing from the report only
    // because its NCM is known, not because of its situation.
    exec("UPDATE estoque SET situacao = 'A' WHERE codigo IN (1, 2, 3)");
    TFormFisco_ItensSemNcmIBPT f;
    f.show();
    // The reply must be in place before the click, for the question put while the report is being
    // prepared.
    mensagens.respostas = {true};
    f.btnOkClick();
    const QString t = impresso();
    EXPECT_TRUE(t.contains(QStringLiteral("Relação de Itens com Código NCM desconhecido da Fonte IBPT"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("NCM VAZIO")));
    EXPECT_TRUE(t.contains(QStringLiteral("NCM ESTRANHO")));
    EXPECT_TRUE(t.contains(QStringLiteral("SEM NCM")));    // no NCM at all is no NCM the IBPT knows
    EXPECT_FALSE(t.contains(QStringLiteral("INATIVO")));
    EXPECT_FALSE(t.contains(QStringLiteral("CANETA")));    // its NCM is known
}

TEST_F(RelatoriosFiscoTeste, ItensDeCupomPorTributo)
{
    // Sale 3 falls at 09:00 on the last day of the period, so the end date has to take in the
    // whole day and not stop at midnight.
    exec("INSERT INTO venda (codigo, codfil, data, cancelado) VALUES (1, 1, '2026-12-10 10:00:00', NULL), "
         "(2, 1, '2026-12-10 11:00:00', 'S'), (3, 1, '2026-12-11 09:00:00', NULL)");
    // T0700 is the 7,00 given in the filter, while T1800 in the same sale must stay out: the
    // choice is made line by line, not by sale.
    exec("INSERT INTO vendai (nvenda, codprod, quant, subtotal, aliquota) VALUES (1, 1, 2, 20, 'T0700'), (1, 3, 1, 5, 'T1800'), "
         "(2, 1, 5, 50, 'T0700'), (3, 1, 1, 10, 'T0700')");
    TFormFisco_VndCupom f;
    f.show();
    f.edtDt1->SetData(QDate(2026, 12, 10));
    f.edtDt2->SetData(QDate(2026, 12, 11));
    f.edtTributo->SetValor(Currency(7));
    mensagens.respostas = {true};
    f.btnOkClick();
    const QString t = impresso();
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de Itens vendidos em ECF entre 10/12/2026 a 11/12/2026 - Tributo: 7,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("CANETA")));
    EXPECT_FALSE(t.contains(QStringLiteral("REFRIGERANTE")));   // T1800
    EXPECT_TRUE(t.contains(QStringLiteral("30,00")));            // 20 + 10: the cancelled sale adds nothing
    EXPECT_TRUE(t.contains(QStringLiteral("18,00%")));            // a taxed product shows its registered rate
}

TEST_F(RelatoriosFiscoTeste, InventarioEDocumentosNaoVinculados)
{
    TFormFisco_InventarioFisco inv;
    inv.show();
    // Counted from today, so the date lies in the future whenever the test runs.
    inv.edtDate->SetData(QDate::currentDate().addDays(1));
    mensagens.respostas = {true};
    EXPECT_THROW(inv.btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data de referênca dos saldos não pode ser maior que data atual."));
    // The refusal leaves the form usable: the same one goes on with a past date, and the reply is
    // set again for the second click.
    inv.edtDate->SetData(QDate(2026, 1, 31));
    mensagens.respostas = {true};
    inv.btnOkClick();
    EXPECT_TRUE(impresso().contains(QStringLiteral("REGISTRO DE INVENTÁRIO"))) << impresso().toStdString();
    // With no balance to list, the register still comes out with its title, date and a zero count.
    EXPECT_TRUE(impresso().contains(QStringLiteral("0 Registro(s)")));
    EXPECT_TRUE(impresso().contains(QStringLiteral("ESTOQUES EXISTENTES EM: 31/01/2026")));

    // Codes 1 to 3 have no link, whether codvinculado is null or 0, and add up to 100 + 50 + 70 =
    // 220. Code 4 is linked to 77 and code 5 has posicao 'C', so both stay out.
    exec("INSERT INTO fc_rege (codigo, especie, numero, serie, dtemissao, resp, vcontabil, posicao, codvinculado) VALUES "
         "(1, 'NF', 10, '1', '2026-12-01 00:00:00', 10, 100, 'F', NULL), (2, 'NF', 11, '1', '2026-12-05 00:00:00', 10, 50, 'F', 0), "
         "(3, 'NF', 12, '1', '2026-12-05 10:30:00', 10, 70, 'F', NULL), (4, 'NF', 13, '1', '2026-12-02 00:00:00', 10, 9, 'F', 77), "
         "(5, 'NF', 14, '1', '2026-12-03 00:00:00', 10, 8, 'C', NULL)");
    TFormFisco_RelatNaoVinculado f;
    f.show();
    f.edtDt1->SetData(QDate(2026, 12, 1));
    f.edtDt2->SetData(QDate(2026, 12, 5));
    mensagens.respostas = {true};
    f.btnOkClick();
    const QString t = impresso();
    EXPECT_TRUE(t.contains(QStringLiteral("Período de Emissão:  01/12/2026 a 05/12/2026"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("220,00")));   // 10, 11 and 12, issued during the end day
    EXPECT_TRUE(t.contains(QStringLiteral("3 Registro(s).")));
}

TEST_F(RelatoriosFiscoTeste, TitulosDoInventarioCabemNasColunasEnaPagina)
{
    TFormRelatFisco_Inventario r(QDate(2026, 1, 31));
    QImage folha(10, 10, QImage::Format_RGB32);   // 300 dpi: text measured in millimetres
    // 300 dots per inch over 0.0254 m is 11811 dots per metre. The image is not drawn on; it only
    // lends its resolution to the font metrics.
    folha.setDotsPerMeterX(11811);
    folha.setDotsPerMeterY(11811);
    for (const auto &c : r.bndCabecalho.controles) {
        if (!c->Name.startsWith(QStringLiteral("lbl")) || c->Name.startsWith(QStringLiteral("lblFirma")))
            continue;
        // Puts the title's text in the failure message, as the checks below run once for each
        // title.
        SCOPED_TRACE(c->texto.toStdString());
        // Dots become inches and then millimetres, the unit of ret: 236 dots are about 20 mm.
        const double larguraMm = QFontMetricsF(c->fonte, &folha).horizontalAdvance(c->texto) / 300.0 * 25.4;
        EXPECT_LE(larguraMm, c->ret.width());
        EXPECT_LE(c->ret.right(), 190.0);
    }
}
