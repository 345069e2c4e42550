#include "stock/dialogos/TelasEstoque.h"

#include "stock/dialogos/SaldoGradeCor.h"
#include "stock/posting/Abate.h"
#include "stock/posting/ConsultasEstoque.h"
#include "stock/posting/RendimentoAbate.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Dialogos.h"
#include "frame/messages/Mensagens.h"
#include "registers/produtos/DialogosEstoque.h"

#include <QComboBox>

namespace {

IndicesAgrupamento g_agrupamento;

} // namespace

QString est_SelecionaLocal(int codigo)
{
    TFormRegEstoqueSaldoDep f(TFormPadrao::JanelaPrincipal());
    f.SetTag(codigo);
    Dialogos::Executa(f);
    if (!f.Escolhido()) return QString();
    const QString celula = f.Local();
    const int p = int(celula.indexOf(QLatin1Char('.')));
    return p < 0 ? QString() : celula.left(p + 1);
}

void est_MostraSaldoItem(int codigo)
{
    if (codigo <= 0) MsgAlertaAborta(QStringLiteral("Registro para consulta de saldos em estoque não selecionado."));
    if (tConfig::EST_QUANTLOC())
        AbrirForm<TFormRegEstoqueSaldoDep>(codigo, true);
    else
        AbrirForm<TFormRegEstoque_SaldoGradeCor>(codigo, true);
}

void est_MostraInventarioItem(int codigo)
{
    TQuery &q = Dados().tQry1;
    est_AbreInventarioItem(codigo, q);
    for (const char *n : {"QTL", "QTD", "TOTAL"}) q.FieldByName(QLatin1String(n)).SetDisplayFormat(QStringLiteral("#,##0.000"));
    q.FieldByName(QStringLiteral("TOTAL")).SetDisplayLabel(QStringLiteral("Qt. Total"));
    SQL_Totaliza(QStringLiteral("Inventário do Estoque por Item (%1)").arg(codigo), q, QStringLiteral("QTL;QTD;TOTAL"));
}

void est_AdicionaAgrupamentosCombo(QComboBox *combo)
{
    g_agrupamento = IndicesAgrupamento{};
    if (!combo || !tConfig::Est_Artigo()) return;
    g_agrupamento.linha = combo->count();
    combo->addItem(QStringLiteral("Linha"));
    g_agrupamento.artigo = combo->count();
    combo->addItem(QStringLiteral("Artigo"));
    g_agrupamento.colecao = combo->count();
    combo->addItem(QStringLiteral("Coleção"));
}

const IndicesAgrupamento &est_IndicesAgrupamento() { return g_agrupamento; }

void est_RelatItensSemEAN()
{
    TQuery &q = Dados().tQry1;
    est_AbreItensSemEAN(q);
    if (TTabela *modelo = Dados().Modelo(QStringLiteral("tEstoque"))) SQL_CopiaCampos(*modelo, q);
    for (int i = 0; i < q.FieldCount(); ++i) q.Fields(i).SetVisible(true);
    SQL_Totaliza(QStringLiteral("Relação de Itens sem Cód. Barras - Ordem Alfabética"), q);
    SQL_FechaDataSets();
}

void est_RelatRendimentoAbate(int codigo)
{
    TQuery &q = Dados().tQry1;
    est_AbreRelatorioMovimentoAbate(codigo, q);
    if (q.IsEmpty()) return;
    const Currency bruto = q.FieldByName(QStringLiteral("PESO")).AsCurrency();
    const Currency perda = q.FieldByName(QStringLiteral("PERDA")).AsCurrency();
    const Currency liquido = bruto - perda;
    const Currency percPerda = bruto.isZero() ? Currency(0) : perda * Currency(100) / bruto;
    const Currency percRend = Currency(100) - percPerda;
    q.FieldByName(QStringLiteral("PERCPARTE")).SetDisplayLabel(QStringLiteral("Rendimento(%)"));
    q.FieldByName(QStringLiteral("PERCPARTE")).SetDisplayWidth(20);
    q.FieldByName(QStringLiteral("CUSTOTOT")).SetDisplayLabel(QStringLiteral("Custo Total"));
    const QString titulo =
        QStringLiteral("Movimentação de Abate Bovino Nº %1\n").arg(codigo, 6, 10, QLatin1Char('0')) +
        QStringLiteral("Produto: %1.%2\n").arg(q.FieldByName(QStringLiteral("PRODUTO")).AsString(),
                                               q.FieldByName(QStringLiteral("NOMEPROD")).AsString().trimmed()) +
        QStringLiteral("Valor Total : R$ %1\n").arg(CurrToStr2(q.FieldByName(QStringLiteral("VALORTOT")).AsCurrency())) +
        QStringLiteral("Peso Bruto: %1KG - Perda: %2KG -  Peso Líquido: %3KG\n")
            .arg(CurrToStr2(bruto), CurrToStr2(perda), CurrToStr2(liquido)) +
        QStringLiteral("Percentual de Perda: %1% - Percentual de Rendimento: %2%\n").arg(CurrToStr2(percPerda), CurrToStr2(percRend)) +
        QStringLiteral("NF de Referência: %1\n").arg(q.FieldByName(QStringLiteral("REFCIA")).AsString().trimmed()) +
        QStringLiteral("Fornecedor: %1\n").arg(q.FieldByName(QStringLiteral("FORNECNOME")).AsString().trimmed()) +
        QStringLiteral("Data: %1").arg(q.FieldByName(QStringLiteral("DATA")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    SQL_Totaliza(titulo, q, QStringLiteral("QUANT;CUSTOTOT"), QString(),
                 QStringLiteral("PRODUTO;NOMEPROD;DATA;REFCIA;PERDA;PESO;VALORTOT"));
}
