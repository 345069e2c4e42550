/*
 * Asks for the filters of four fiscal reports, runs their queries and shows the results. Each
 * dialog follows the same path in ProcessarRelat: check the input, fill the shared query
 * Dados().tQry1, copy field properties from the registered models, then hand the query over. Two
 * reports go to SQL_Totaliza as plain listings, while the coupon and inventory reports go to
 * TFormRelat classes whose constructors lay out bands and controls. As all four use the same query
 * object, running one replaces the rows of the one before.
 */
#include "fiscal/relatorios/RelatoriosFisco.h"

#include "stock/posting/Inventario.h"

#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// A model that is not registered is passed over, and the result then keeps the field properties it
// already has. When several models are copied in a row, the order of the calls is the order in
// which they are applied.
void copiaDe(const char *modelo, TDataSet &ds)
{
    if (const TTabela *m = Dados().Modelo(QString::fromLatin1(modelo))) SQL_CopiaCampos(*m, ds);
}

QString dia(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Both dates are required before they are compared. Equal dates pass and give a period of one day.
void periodo(TFormPadrao &f, TEditDate *d1, TEditDate *d2)
{
    f.VerificaEdits({d1, d2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    if (d1->Data() > d2->Data()) TFormPadrao::Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
}

} // namespace

// ---------------------------------------------------------------- products without an IBPT NCM

TFormFisco_ItensSemNcmIBPT::TFormFisco_ItensSemNcmIBPT(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFisco_ItensSemNcmIBPT"));
    setWindowTitle(QStringLiteral("Itens com NCM desconhecido de IBPT"));
    auto *f = new QFormLayout(pnlCampos());
    BoxFiltro = NovaLista(pnlCampos(), "BoxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"), QStringLiteral("Data Ult. Venda")});
    lblFiltro = NovoRotulo(pnlCampos(), "lblFiltro");
    GetFiltro = NovoEdit(pnlCampos(), "GetFiltro");
    // Accepts up to six digits and also an empty text. The empty case matters, because QLineEdit
    // holds back editingFinished while the validator does not accept the text, and GetFiltroExit
    // hangs on that signal.
    GetFiltro->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), GetFiltro));
    GetFiltroNome = NovoRotulo(pnlCampos(), "GetFiltroNome");
    NovoPeriodo(pnlCampos(), EditDate1, "EditDate1", EditDate2, "EditDate2");
    f->addRow(QStringLiteral("Filtro:"), BoxFiltro);
    f->addRow(lblFiltro, GetFiltro);
    f->addRow(QString(), GetFiltroNome);
    f->addRow(QString(), EditDate1);
    f->addRow(QString(), EditDate2);
    // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex, which
    // is why the constructor and FormShow call BoxFiltroClick themselves.
    connect(BoxFiltro, &QComboBox::activated, this, [this] { BoxFiltroClick(); });
    connect(GetFiltro, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { GetFiltroExit(); }); });
    BoxFiltroClick();
}

void TFormFisco_ItensSemNcmIBPT::FormShow()
{
    TFormConfRelat2::FormShow();
    // Each showing starts again without a filter, whatever was chosen the last time.
    BoxFiltro->setCurrentIndex(0);
    BoxFiltroClick();
}

// Fits the controls to the chosen filter: index 0 hides them all, 1 and 2 show the code and its
// name, 3 shows the two dates. Everything is cleared first, so a subgroup code cannot linger as a
// group code after a change. The other methods test the same index numbers, so the order of the
// items in BoxFiltro is fixed.
void TFormFisco_ItensSemNcmIBPT::BoxFiltroClick()
{
    GetFiltro->clear();
    GetFiltroNome->clear();
    EditDate1->Limpa();
    EditDate2->Limpa();
    const int i = BoxFiltro->currentIndex();
    lblFiltro->setText(BoxFiltro->currentText().trimmed() + QLatin1Char(':'));
    lblFiltro->setVisible(i != 0);
    GetFiltro->setVisible(i == 1 || i == 2);
    GetFiltroNome->setVisible(i == 1 || i == 2);
    EditDate1->setVisible(i == 3);
    EditDate2->setVisible(i == 3);
}

// Looks the typed code up in the group or subgroup model, with CODIGO going to the edit and NOME
// to the label beside it. The other two filters have no code and return at once.
void TFormFisco_ItensSemNcmIBPT::GetFiltroExit()
{
    const int i = BoxFiltro->currentIndex();
    if (i != 1 && i != 2) return;
    if (TTabela *m = Dados().Modelo(i == 1 ? QStringLiteral("tGrupo") : QStringLiteral("tSubgrupo")))
        SQL_Browser(*m, GetFiltro->text(), QStringLiteral("CODIGO;NOME"), {GetFiltro, GetFiltroNome});
}

void TFormFisco_ItensSemNcmIBPT::ProcessarRelat()
{
    const int i = BoxFiltro->currentIndex();
    // Only the controls that the chosen filter shows are required.
    if (i == 3) VerificaEdits({EditDate1, EditDate2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    if (i == 1 || i == 2) VerificaEdits({GetFiltro}, {QStringLiteral("Código")});
    // Lists active products whose NCM is null or absent from ibpt_ncm. The subquery leaves out
    // null NCMs because a single null in a NOT IN list makes the test unknown for every code
    // without a match, and the report would lose those rows.
    QString sql = QStringLiteral("SELECT e.codigo, e.nome, e.un, e.codncm, e.cadastro, e.dtultve FROM estoque e "
                                 "LEFT JOIN subgrupo s ON s.codigo = e.subgrupo WHERE e.situacao = 'A' "
                                 "AND (e.codncm IS NULL OR e.codncm NOT IN (SELECT n.ncm FROM ibpt_ncm n WHERE n.ncm IS NOT NULL))");
    ParametrosSql p;
    if (i == 1) {
        // The group is not on the product but on its subgroup, hence the join. Being a LEFT JOIN,
        // it keeps products without a subgroup in the list as long as this condition is not added.
        sql += QStringLiteral(" AND s.grupo = :c");
        p << ParametroSql(QStringLiteral("c"), StrToInt2(GetFiltro->text()));
    } else if (i == 2) {
        sql += QStringLiteral(" AND e.subgrupo = :c");
        p << ParametroSql(QStringLiteral("c"), StrToInt2(GetFiltro->text()));
    } else if (i == 3) {
        // Both ends are included, from 00:00:00 of the first day to 23:59:59 of the last. Products
        // with no last sale date drop out, since a comparison with null is not true.
        sql += QStringLiteral(" AND e.dtultve >= :d1 AND e.dtultve <= :d2");
        p << ParametroSql(QStringLiteral("d1"), QDateTime(EditDate1->Data(), QTime(0, 0)))
          << ParametroSql(QStringLiteral("d2"), QDateTime(EditDate2->Data(), QTime(23, 59, 59)));
    }
    sql += QStringLiteral(" ORDER BY e.nome, e.codigo");
    TQuery &q = Dados().tQry1;
    if (SQL_Consulta(sql, p, &q, 600) == 0) Aviso(QStringLiteral("Registro não encontrado!"));
    copiaDe("tEstoque", q);
    // Comes after copiaDe so that this loop has the last word: each selected column is shown,
    // whatever visibility was copied from the model.
    for (int c = 0; c < q.FieldCount(); ++c) q.Fields(c).SetVisible(true);
    QString titulo = QStringLiteral("Relação de Itens com Código NCM desconhecido da Fonte IBPT");
    // isVisibleTo asks whether the edit would show if the form did, so the answer does not depend
    // on the form being on screen. It holds for group and subgroup, giving for instance "Filtro
    // Grupo: 12." followed by the group name; the date filter adds nothing to the title.
    if (GetFiltro->isVisibleTo(this))
        titulo += QStringLiteral("\rFiltro ") + BoxFiltro->currentText().trimmed() + QStringLiteral(": ") + GetFiltro->text().trimmed() +
                  QStringLiteral(".") + GetFiltroNome->text().trimmed();
    SQL_Totaliza(titulo, q);
}

// ---------------------------------------------------------------- items sold in fiscal coupons

TFormFisco_VndCupom::TFormFisco_VndCupom(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFisco_VndCupom"));
    setWindowTitle(QStringLiteral("Saída em Cupom Fiscal"));
    auto *f = new QFormLayout(pnlCampos());
    NovoPeriodo(pnlCampos(), edtDt1, "edtDt1", edtDt2, "edtDt2");
    edtTributo = NovoEditNum(pnlCampos(), "edtTributo", 2);
    LinhasDeFormulario(f, {{QStringLiteral("Data Inicial:"), edtDt1},
                           {QStringLiteral("Data Final:"), edtDt2},
                           {QStringLiteral("Tributo:"), edtTributo}});
}

void TFormFisco_VndCupom::ProcessarRelat()
{
    periodo(*this, edtDt1, edtDt2);
    const QDate d1 = edtDt1->Data(), d2 = edtDt2->Data();
    const Currency perc = edtTributo->Valor();
    // Adds up quantity and value of the branch's uncancelled sales for each product. The item's
    // rate is part of the grouping, so a product sold under two rates gets two rows. The LEFT
    // JOINs keep sold items whose product, subgroup or registered rate is not found.
    QString sql = QStringLiteral(
                      "SELECT s.codigo AS subcod, s.nome AS subnome, i.codprod, e.nome, SUM(i.quant) AS quant, "
                      "SUM(i.subtotal) AS subtotal, i.aliquota, e.icms_sai, a.valor AS aliqCad "
                      "FROM vendai i JOIN venda v ON v.codigo = i.nvenda LEFT JOIN %1 e ON e.codigo = i.codprod "
                      "LEFT JOIN subgrupo s ON s.codigo = e.subgrupo LEFT JOIN aliquota a ON a.codigo = e.aliquota "
                      "WHERE v.codfil = :f AND v.data >= :d1 AND v.data <= :d2 AND v.cancelado IS NULL")
                      .arg(SQL_TabelaEstoque().trimmed());
    ParametrosSql p{{QStringLiteral("f"), SessaoAtual().codFilial},
                    {QStringLiteral("d1"), QDateTime(d1, QTime(0, 0))},
                    {QStringLiteral("d2"), QDateTime(d2, QTime(23, 59, 59))}};
    // A rate of zero means no filter, and the title then says "Geral".
    if (perc > Currency(0)) {
        sql += QStringLiteral(" AND i.aliquota = :t");
        // The item stores its rate as text, the letter T and the percentage times 100 in four
        // digits: 18.00 becomes "T1800" and 7.00 becomes "T0700".
        p << ParametroSql(QStringLiteral("t"), QStringLiteral("T%1").arg(int((perc * Currency(100)).toInt()), 4, 10, QLatin1Char('0')));
    }
    // The subgroup name leads the sort because the report groups its rows by subcod, and rows of
    // one subgroup have to come together.
    sql += QStringLiteral(" GROUP BY s.codigo, s.nome, i.codprod, e.nome, i.aliquota, e.icms_sai, a.valor ORDER BY s.nome, e.nome");
    TQuery &q = Dados().tQry1;
    SQL_Consulta(sql, p, &q, 600);
    copiaDe("tEstoque", q);
    copiaDe("tVendai", q);
    copiaDe("tRazaLoja", q);
    TFormFisco_VndCupomRelat r;
    r.SetDataSet(q);
    r.SetTitulo(QStringLiteral("Relatório de Itens vendidos em ECF entre %1 a %2 - Tributo: %3")
                    .arg(dia(d1), dia(d2), perc > Currency(0) ? CurrToStr2(perc, 2) : QStringLiteral("Geral")));
    r.Visualizar();
}

// One column table drives both the headings and the detail line, so each value sits under its
// title. Positions and widths must not overlap: the description starts at 19 and is 80 wide,
// ending at 99, and the quantity starts at 100. A name in the table is also the query field to
// print, except for "cadastro", which is calculated.
TFormFisco_VndCupomRelat::TFormFisco_VndCupomRelat()
{
    const struct
    {
        const char *nome, *titulo;
        double x, w;
    } colunas[] = {{"codprod", "Código", 0, 18}, {"nome", "Descrição", 19, 80}, {"quant", "Quantidade", 100, 22},
                   {"subtotal", "Total", 123, 25}, {"aliquota", "Tributo", 150, 18}, {"cadastro", "Cadastro", 170, 18}};
    for (const auto &c : colunas) {
        TControleRelat &t = Adiciona(bndCabecalho, QStringLiteral("lbl") + QString::fromLatin1(c.nome), TipoControleRelat::Rotulo,
                                     QString::fromUtf8(c.titulo), QRectF(c.x, 0.5, c.w, 4));
        t.fonte = RelFontePadrao(8, true);
    }
    bndCabecalho.Height = 5;
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("subcod"));
    TControleRelat &cab = Adiciona(g.cabecalho, QStringLiteral("lblSubgrupo"), TipoControleRelat::Calculado, QString(), QRectF(0, 0.5, 150, 4));
    // The group heading joins code and name with a dot, as in "12.NOME". Both come from the query,
    // so subcod and subnome have to stay in its select list.
    cab.calculo = [](const RelContexto &ctx) {
        return ctx.valor(QStringLiteral("subcod")).toString().trimmed() + QLatin1Char('.') + ctx.valor(QStringLiteral("subnome")).toString().trimmed();
    };
    cab.fonte = RelFontePadrao(8, true);
    g.cabecalho.Height = 5;
    for (const auto &c : colunas) {
        const QString nome = QString::fromLatin1(c.nome);
        // The query has no field called cadastro, so this column gets a calculated control and
        // skips the field control below.
        if (nome == QLatin1String("cadastro")) {
            TControleRelat &k = Adiciona(bndDetalhe, QStringLiteral("edtCadastro"), TipoControleRelat::Calculado, QString(), QRectF(c.x, 0.5, c.w, 4));
            // a taxed product shows its registered rate, any other its letter
            k.calculo = [](const RelContexto &ctx) {
                const QString letra = ctx.valor(QStringLiteral("icms_sai")).toString().trimmed();
                if (letra != QLatin1String("T")) return letra;
                const QVariant a = ctx.valor(QStringLiteral("aliqCad"));
                // QVariant gives a default value when it cannot convert to the type asked for, so
                // the registered rate is first normalised to the money type.
                return CurrToStr2(TField::Normaliza(TipoCampo::Moeda, a).value<Currency>(), 2) + QLatin1Char('%');
            };
            continue;
        }
        TControleRelat &d = Adiciona(bndDetalhe, QStringLiteral("edt") + nome, TipoControleRelat::Campo, nome, QRectF(c.x, 0.5, c.w, 4));
        // Quantities print with three decimals and totals with two, both right-aligned so that the
        // digits line up.
        if (nome == QLatin1String("quant") || nome == QLatin1String("subtotal")) {
            d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            d.mascara = nome == QLatin1String("quant") ? QStringLiteral("###,###,##0.000") : QStringLiteral("###,###,##0.00");
        }
    }
    bndDetalhe.Height = 5;
}

// ---------------------------------------------------------------- fiscal inventory

TFormFisco_InventarioFisco::TFormFisco_InventarioFisco(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFisco_InventarioFisco"));
    setWindowTitle(QStringLiteral("Inventário Fiscal"));
    auto *f = new QFormLayout(pnlCampos());
    f->addRow(new QLabel(QStringLiteral("Inventário Fiscal - Relação Entrada/Saída."), pnlCampos()));
    edtDate = NovoControle<TEditDate>(pnlCampos(), "edtDate");
    boxOrdem = NovaLista(pnlCampos(), "boxOrdem", {QStringLiteral("Código"), QStringLiteral("Descrição")});
    f->addRow(QStringLiteral("Data Referência dos Saldos:"), edtDate);
    f->addRow(QStringLiteral("Ordem:"), boxOrdem);
}

void TFormFisco_InventarioFisco::FormShow()
{
    TFormConfRelat2::FormShow();
    // The reference date is emptied at each showing and has to be typed again, as ProcessarRelat
    // requires it.
    edtDate->Limpa();
    boxOrdem->setCurrentIndex(0);
    edtDate->setFocus();
}

void TFormFisco_InventarioFisco::ProcessarRelat()
{
    VerificaEdits({edtDate}, {QStringLiteral("Data de Referência")});
    const QDate referencia = edtDate->Data();
    // Today is still accepted; only a later date is refused.
    if (referencia > QDate::currentDate()) Aviso(QStringLiteral("Data de referênca dos saldos não pode ser maior que data atual."));
    // The balances are taken as of the last second of the reference day, so movements of that day
    // count. This call has to come before est_ListaInventario is read below.
    est_Inventario(false, false, false, QDateTime(referencia, QTime(23, 59, 59)));
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    MsgStatusEscopo fecha;
    const QString tabela = SQL_NomeTabelaTemp() + QStringLiteral("_INVENTARIO");
    // The balances live in memory, and this table brings them into the database so that the query
    // can join them with the products and sort them.
    SQL_Executa(QStringLiteral("CREATE TEMPORARY TABLE %1 (CODPROD NUMERIC(6), CUSTO NUMERIC(10,2), QUANT NUMERIC(14,3))").arg(tabela));
    {
        // The inserts share one transaction, confirmed once after the loop. The inner block ends
        // the transaction object before the table is queried.
        TransacaoSql t;
        for (const tEst_Inventario &i : est_ListaInventario()) {
            // The two quantities are added before the test, so 5 and -5 give 0 and the product is
            // left out, while 5 and -2 are listed as 3.
            const Currency quant = i.qtl + i.qtd;
            if (quant <= Currency(0)) continue;
            SQL_Executa(QStringLiteral("INSERT INTO %1 (CODPROD, CUSTO, QUANT) VALUES (:p, :c, :q)").arg(tabela),
                        {{QStringLiteral("p"), i.codigo}, {QStringLiteral("c"), QVariant::fromValue(i.custo)},
                         {QStringLiteral("q"), QVariant::fromValue(quant)}});
        }
        t.Confirma();
    }
    TQuery &q = Dados().tQry1;
    // The cost is part of the grouping, so a product with two costs gets two lines. Each subtotal
    // is quantity times cost, for example 3 at 2.50 gives 7.50. The plain JOIN leaves out balances
    // whose product is not in estoque. The sort column comes from two fixed names, with the code
    // used unless the second item is chosen.
    SQL_Consulta(QStringLiteral("SELECT e.codigo, e.nome, e.un, SUM(t.quant) AS quant, t.custo, SUM(t.quant * t.custo) AS subtotal "
                                "FROM %1 t JOIN estoque e ON e.codigo = t.codprod GROUP BY e.codigo, e.nome, e.un, t.custo ORDER BY %2")
                     .arg(tabela, boxOrdem->currentIndex() == 1 ? QStringLiteral("e.nome") : QStringLiteral("e.codigo")),
                 &q, 600);
    // The report reads q after this drop, so q must hold its rows by now and not go back to the
    // table.
    SQL_Executa(QStringLiteral("DROP TABLE %1").arg(tabela));
    copiaDe("tRazaLoja", q);
    copiaDe("tEstoque", q);
    MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
    // The report uses the date only for its heading; the balances were already fixed by the call
    // to est_Inventario.
    TFormRelatFisco_Inventario r(referencia);
    r.SetDataSet(q);
    r.Visualizar();
}

// Lays out the heading with the data of the session's branch, one detail line per query row and a
// summary with the total value and the number of records.
TFormRelatFisco_Inventario::TFormRelatFisco_Inventario(const QDate &referencia)
{
    SetTitulo(QStringLiteral("REGISTRO DE INVENTÁRIO"));
    tDaoFilial filial;
    filial.Carrega(SessaoAtual().codFilial);
    const QString linhas[] = {QStringLiteral("FIRMA: ") + filial.GetNome().trimmed(),
                              QStringLiteral("INSC. EST.: ") + filial.GetInscEst().trimmed(), QStringLiteral("CNPJ: ") + filial.GetCNPJ().trimmed(),
                              QStringLiteral("ESTOQUES EXISTENTES EM: ") + dia(referencia)};
    double y = 0.5;
    int n = 0;
    // Each line moves y down by 4.5 from 0.5, so the four lines leave it at 18.5. The column
    // titles go there and the band ends at 23.5; another line in the array shifts both by itself.
    for (const QString &l : linhas) {
        Adiciona(bndCabecalho, QStringLiteral("lblFirma%1").arg(n++), TipoControleRelat::Rotulo, l, QRectF(0, y, 190, 4));
        y += 4.5;
    }
    const struct
    {
        const char *nome, *titulo;
        double x, w;
    } colunas[] = {{"discriminacao", "DISCRIMINAÇÃO", 0, 68}, {"un", "UN.", 69, 10}, {"quant", "QUANTIDADE", 80, 24},
                   {"custo", "UNITÁRIO", 105, 22},           {"subtotal", "TOTAL", 128, 25}, {"classificacao", "CLASSIFICAÇÃO FISCAL", 154, 36}};
    for (const auto &c : colunas) {
        TControleRelat &t = Adiciona(bndCabecalho, QStringLiteral("lbl") + QString::fromLatin1(c.nome), TipoControleRelat::Rotulo,
                                     QString::fromUtf8(c.titulo), QRectF(c.x, y, c.w, 4));
        t.fonte = RelFontePadrao(7, true);
    }
    bndCabecalho.Height = y + 5;
    TControleRelat &d = Adiciona(bndDetalhe, QStringLiteral("edtDiscriminacao"), TipoControleRelat::Calculado, QString(), QRectF(0, 0.5, 68, 4));
    // The first column joins two query fields, as in "123 - NOME", which is why it is calculated
    // and not bound to a field.
    d.calculo = [](const RelContexto &ctx) {
        return ctx.valor(QStringLiteral("codigo")).toString().trimmed() + QStringLiteral(" - ") + ctx.valor(QStringLiteral("nome")).toString().trimmed();
    };
    Adiciona(bndDetalhe, QStringLiteral("edtUn"), TipoControleRelat::Campo, QStringLiteral("un"), QRectF(69, 0.5, 10, 4));
    // The x positions repeat those of the heading table above, so moving a column means changing
    // both places.
    for (const auto &[nome, x, mascara] : {std::tuple{"quant", 80.0, "###,###,##0.000"}, {"custo", 105.0, "###,###,##0.00"},
                                           {"subtotal", 128.0, "###,###,##0.00"}}) {
        TControleRelat &c = Adiciona(bndDetalhe, QStringLiteral("edt") + QString::fromLatin1(nome), TipoControleRelat::Campo,
                                     QString::fromLatin1(nome), QRectF(x, 0.5, 23, 4));
        c.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        c.mascara = QString::fromLatin1(mascara);
    }
    bndDetalhe.Height = 5;
    // Adds up the subtotals of the rows in the report and stands at 128, under the TOTAL column.
    TControleRelat &total = Adiciona(bndSumario, QStringLiteral("expTotal"), TipoControleRelat::Expressao,
                                     QStringLiteral("FORMATNUMERIC('###,###,##0.00', SUM(subtotal))"), QRectF(128, 1, 25, 4));
    total.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    TControleRelat &conta = Adiciona(bndSumario, QStringLiteral("lblRegistros"), TipoControleRelat::Calculado, QString(), QRectF(0, 1, 60, 4));
    // Counts report rows and not products: a product listed under two costs counts twice.
    conta.calculo = [](const RelContexto &ctx) { return QString::number(ctx.quantidade()) + QStringLiteral(" Registro(s)"); };
    bndSumario.Height = 6;
}

// ---------------------------------------------------------------- documents not linked to purchases

TFormFisco_RelatNaoVinculado::TFormFisco_RelatNaoVinculado(QWidget *parent) : TFormConfRelat(parent)
{
    setObjectName(QStringLiteral("FormFisco_RelatNaoVinculado"));
    setWindowTitle(QStringLiteral("Registro de Entrada"));
    auto *f = new QFormLayout(pnlCampos());
    auto *explica = new QLabel(QStringLiteral("Documentos Não Vinculados: os documentos do registro de entrada sem ocorrência em compras."),
                               pnlCampos());
    explica->setWordWrap(true);
    f->addRow(explica);
    NovoPeriodo(pnlCampos(), edtDt1, "edtDt1", edtDt2, "edtDt2");
    f->addRow(QStringLiteral("Emissão Inicial:"), edtDt1);
    f->addRow(QStringLiteral("Emissão Final:"), edtDt2);
}

void TFormFisco_RelatNaoVinculado::ProcessarRelat()
{
    periodo(*this, edtDt1, edtDt2);
    const QDate d1 = edtDt1->Data(), d2 = edtDt2->Data();
    TQuery &q = Dados().tQry1;
    // A document counts as not linked when codvinculado is null or 0. The LEFT JOIN keeps
    // documents whose resp matches no row in cliente, with an empty name. Rows come in order of
    // issue date and then number.
    SQL_Consulta(QStringLiteral("SELECT r.especie, r.numero, r.serie, r.dtemissao, c.nome AS Descricao, r.vcontabil FROM fc_rege r "
                                "LEFT JOIN cliente c ON c.codigo = r.resp WHERE r.posicao = 'F' AND "
                                "(r.codvinculado IS NULL OR r.codvinculado = 0) AND r.dtemissao >= :d1 AND r.dtemissao < :d2 "
                                "ORDER BY r.dtemissao, r.numero"),
                 // the whole end day, whatever time a record carries
                 {{QStringLiteral("d1"), QDateTime(d1, QTime(0, 0))}, {QStringLiteral("d2"), QDateTime(d2.addDays(1), QTime(0, 0))}}, &q, 600);
    copiaDe("tFc_regE", q);
    // The SQL alias has no accents, so the heading gets its proper spelling here, after copiaDe,
    // which could otherwise set another label.
    if (TField *f = q.FindField(QStringLiteral("Descricao"))) f->SetDisplayLabel(QStringLiteral("Descrição"));
    // VCONTABIL, the book value selected above, is the column named for totalling.
    SQL_Totaliza(QStringLiteral("Relação dos Documentos Não Vinculados a Compra\rPeríodo de Emissão:  %1 a %2").arg(dia(d1), dia(d2)), q,
                 QStringLiteral("VCONTABIL"));
}
