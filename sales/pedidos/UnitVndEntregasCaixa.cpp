/*
 * Lists the deliveries of venda_ent for a period and lets the user open the sale, run the delivery
 * utility or finish an open delivery. The constructor builds the filter row and wires the
 * controls; btnPesquisarClick turns the filters into one parameterised query, and tQryAfterOpen
 * dresses the columns once it is open. The row buttons act on the current record of tQry, so the
 * column aliases in the query are shared with those methods. Checks that call Aviso have no return
 * after it: the code relies on Aviso leaving the method.
 */
#include "sales/pedidos/UnitVndEntregasCaixa.h"

#include "sales/documento/NomesCadastro.h"

#include "sales/documento/DadosEntregasCaixa.h"

#include "sales/documento/Receber.h"

#include "frame/forms/Construcao.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Holds the installed utility. A static inside the function is built on the first call, so the
// utility can be installed at any moment of program start; it stays empty until
// SetUtilitarioEntregaCaixa runs.
std::function<void(int)> &utilitario()
{
    static std::function<void(int)> f;
    return f;
}

// The values are the item positions of cbxFiltro and the indexes of the filtros array in
// btnPesquisarClick, so the three must keep the same order.
enum Filtro { fNenhum, fCliente, fEntregador, fVenda };

} // namespace

void SetUtilitarioEntregaCaixa(std::function<void(int venda)> abre) { utilitario() = std::move(abre); }

void AbreUtilitarioEntregaCaixa(int venda)
{
    if (!utilitario()) Aviso(QStringLiteral("Função indisponível neste momento."));
    utilitario()(venda);
}

TFormVndEntregasCaixa::TFormVndEntregasCaixa(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormVndEntregasCaixa"));
    setWindowTitle(QStringLiteral("Entregas do Caixa"));
    tQry.CampoChave = QStringLiteral("nvenda");
    SetTituloRelatorio(QStringLiteral("Entregas do Caixa"));
    SetExibeF6(true);
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    PeriodoNaGrade(g, 0, 0, edtData1, "edtData1", edtData2, "edtData2");
    cbxSituacao = ListaNaGrade(g, 0, 3, QStringLiteral("Situação Venda:"), "cbxSituacao",
                               {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Fechado"),
                                QStringLiteral("Cancelado ")});
    cbxFiltro = ListaNaGrade(g, 0, 5, QStringLiteral("Filtro:"), "cbxFiltro",
                             {QStringLiteral("Nenhum"), QStringLiteral("Cliente"), QStringLiteral("Entregador"),
                              QStringLiteral("Nº Venda")});
    const LinhaDeCodigo codigo = CodigoNaGrade(g, 1, 0, "lblFiltro", "edtCodigo", 7, "lblNome", 3);
    lblFiltro = codigo.rotulo;
    edtCodigo = codigo.codigo;
    lblNome = codigo.nome;
    auto *pesquisar = new QPushButton(QStringLiteral("Pesquisar"), p);
    pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    g->addWidget(pesquisar, 1, 6);
    auto *venda = new QPushButton(QStringLiteral("Visualizar venda."), this);
    venda->setObjectName(QStringLiteral("btnVisualizarVenda"));
    venda->setToolTip(venda->text());
    auto *finalizar = new QPushButton(QStringLiteral("Finalizar Entrega"), this);
    finalizar->setObjectName(QStringLiteral("btnFinalizar"));
    finalizar->setToolTip(finalizar->text());
    g->addWidget(venda, 2, 0);
    g->addWidget(finalizar, 2, 1);
    AoClicarProtegido(pesquisar, [this] { btnPesquisarClick(); });
    AoClicarProtegido(venda, [this] { btnVisualizarVendaClick(); });
    AoClicarProtegido(finalizar, [this] { btnFinalizarClick(); });
    // btnF6 is not created here, so it is looked up by name and wired only if it is found.
    if (auto *f6 = Controle<QPushButton>(QStringLiteral("btnF6")))
        AoClicarProtegido(f6, [this] { btnF6Click(); });
    connect(cbxFiltro, &QComboBox::currentIndexChanged, this, [this] { cbxFiltroChange(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    // Colours by the delivery's posicao: A is blue, C is red, and other values, F included, give
    // an invalid QColor, as does a result without that column.
    dbGrid()->SetCorCelula([](const TDataSet &ds, int linha, const TField &) {
        const int c = ds.FieldNames().indexOf(QStringLiteral("posicao"));
        if (c < 0) return QColor();
        const QString p = ds.Bruto(linha, c).toString().trimmed();
        return p == QLatin1String("A") ? QColor(Qt::blue) : p == QLatin1String("C") ? QColor(Qt::red) : QColor();
    });
    edtData1->SetData(QDate::currentDate());
    edtData2->SetData(QDate::currentDate());
    // The combo was filled before its signal was connected, so the state for the initial filter is
    // applied by hand.
    cbxFiltroChange();
}

void TFormVndEntregasCaixa::cbxFiltroChange()
{
    const int f = cbxFiltro->currentIndex();
    // The code field goes with every filter but "Nenhum"; the name label goes only with customer
    // and deliverer, since a sale number has no name to look up.
    MostraCodigoDoFiltro(cbxFiltro, lblFiltro, edtCodigo, f != fNenhum, lblNome, f == fCliente || f == fEntregador);
}

void TFormVndEntregasCaixa::edtCodigoExit()
{
    // Cleared first, so that an empty code, a sale number or a failed lookup does not leave the
    // previous name on show.
    lblNome->clear();
    const int f = cbxFiltro->currentIndex();
    if (edtCodigo->text().trimmed().isEmpty() || (f != fCliente && f != fEntregador)) return;
    // Customers and deliverers are both looked up in cliente; for a deliverer the extra condition
    // accepts only records with tpcad = 'T'.
    const auto nome = ve_CampoDoCadastro(QStringLiteral("cliente"), StrToInt2(edtCodigo->text()), QStringLiteral("nome"),
                                         f == fCliente ? QString() : QStringLiteral(" AND tpcad = 'T'"));
    if (!nome) {
        edtCodigo->clear();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    // Dereferencing nome is valid here only because Aviso has already left the method when the
    // lookup found nothing.
    lblNome->setText(*nome);
}

void TFormVndEntregasCaixa::btnPesquisarClick()
{
    VerificaEdits({edtData1, edtData2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    if (edtData1->Data() > edtData2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    // The number shown is nfce_num when it is above zero, otherwise codoff; a null nfce_num also
    // falls to codoff. The left joins keep deliveries whose customer or deliverer has no record,
    // and COALESCE stops a null name from turning the whole "code.name" text null. The bare
    // resp_ent is fetched for btnFinalizarClick.
    QString sql = QStringLiteral(
        "SELECT e.nvenda, v.data, CASE WHEN v.nfce_num > 0 THEN v.nfce_num ELSE v.codoff END AS numero, "
        "CAST(e.resp AS VARCHAR(10)) || '.' || COALESCE(c.nome, '') AS cliente, "
        "CASE WHEN e.resp_ent IS NULL THEN '' ELSE CAST(e.resp_ent AS VARCHAR(10)) || '.' || COALESCE(t.nome, '') END AS entregador, "
        "e.dtstatus, e.endereco, e.bairro, e.referencia, e.refcia, e.posicao, e.tel1, e.tel2, e.resp_ent "
        "FROM venda_ent e JOIN venda v ON v.codigo = e.nvenda LEFT JOIN cliente c ON c.codigo = e.resp "
        "LEFT JOIN cliente t ON t.codigo = e.resp_ent WHERE v.data BETWEEN :d1 AND :d2");
    // The period runs from 00:00:00 of the first day to 23:59:59 of the last, so equal dates still
    // cover sales stamped with a time during that day.
    ParametrosSql p{{QStringLiteral("d1"), QDateTime(edtData1->Data(), QTime(0, 0))},
                    {QStringLiteral("d2"), QDateTime(edtData2->Data(), QTime(23, 59, 59))}};
    // Indexed by cbxSituacao: 1 "Aberto" gives A, 2 "Fechado" gives F, 3 "Cancelado" gives C.
    // Index 0, "Geral", adds no condition.
    static const char *posicoes[] = {"", "A", "F", "C"};
    if (cbxSituacao->currentIndex() > 0) {
        sql += QStringLiteral(" AND e.posicao = :pos");
        p.append({QStringLiteral("pos"), QString::fromLatin1(posicoes[cbxSituacao->currentIndex()])});
    }
    const int f = cbxFiltro->currentIndex();
    if (f != fNenhum) {
        VerificaEdits({edtCodigo}, {cbxFiltro->currentText()});
        static const char *filtros[] = {"", " AND e.resp = :cod", " AND e.resp_ent = :cod",
                                        " AND (v.codoff = :cod OR v.nfce_num = :cod2)"};
        sql += QString::fromLatin1(filtros[f]);
        p.append({QStringLiteral("cod"), StrToInt2(edtCodigo->text())});
        // The sale filter compares one typed number with two columns under two parameter names:
        // 120 finds codoff 120 as well as nfce_num 120. The other filters have no :cod2, so it is
        // bound only here.
        if (f == fVenda) p.append({QStringLiteral("cod2"), StrToInt2(edtCodigo->text())});
    }
    sql += QStringLiteral(" ORDER BY e.nvenda");
    ConsultaSQL(sql, true, p);
}

void TFormVndEntregasCaixa::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    struct Rotulo { const char *campo, *texto; };
    const Rotulo rotulos[] = {{"nvenda", "Venda"}, {"data", "Data"}, {"numero", "Número"}, {"cliente", "Cliente"},
                              {"entregador", "Entregador"}, {"dtstatus", "Data Status"}, {"endereco", "Endereço"},
                              {"bairro", "Bairro"}, {"referencia", "Referência"}, {"refcia", "Carregamento"},
                              {"posicao", "Posição"}, {"tel1", "Telefone1"}, {"tel2", "Telefone2"}};
    for (const Rotulo &r : rotulos)
        if (TField *c = tQry.FindField(QString::fromLatin1(r.campo))) c->SetDisplayLabel(QString::fromUtf8(r.texto));
    // Hidden rather than left out of the query, because btnFinalizarClick reads it from the
    // current record.
    if (TField *c = tQry.FindField(QStringLiteral("resp_ent"))) c->SetVisible(false);
    // the number shows as the data module shows a sale's number
    TTabela *vendas = Dados().Modelo(QStringLiteral("tVenda"));
    if (TField *c = tQry.FindField(QStringLiteral("numero")); c && vendas && vendas->TemPropriedades(QStringLiteral("codoff"))) {
        const PropriedadesCampo &m = vendas->Propriedades(QStringLiteral("codoff"));
        if (!m.displayFormat.isEmpty()) c->SetDisplayFormat(m.displayFormat);
        if (m.displayWidth > 0) c->SetDisplayWidth(m.displayWidth);
    }
}

void TFormVndEntregasCaixa::btnF6Click()
{
    if (tQry.IsEmpty()) return;
    AbreUtilitarioEntregaCaixa(tQry.FieldByName(QStringLiteral("nvenda")).AsInteger());
    // The list is read again after the utility returns, so a change made there shows up.
    refreshInterno();
}

void TFormVndEntregasCaixa::btnVisualizarVendaClick()
{
    if (tQry.IsEmpty()) return;
    AbrirVendaOuPedido(tQry.FieldByName(QStringLiteral("nvenda")).AsInteger());
}

void TFormVndEntregasCaixa::btnFinalizarClick()
{
    // The empty check comes first, so posicao is read only when there is a current record.
    if (tQry.IsEmpty() || tQry.FieldByName(QStringLiteral("posicao")).AsString().trimmed() != QLatin1String("A"))
        Aviso(QStringLiteral(" Só é possível finalizar entregas abertas."));
    const int venda = tQry.FieldByName(QStringLiteral("nvenda")).AsInteger();
    TTabela *modelo = Dados().Modelo(QStringLiteral("tPessoa"));
    if (!modelo) Aviso(QStringLiteral("Função indisponível neste momento."));
    // These two widgets are never shown; they only give the lookup somewhere to write. The chosen
    // code is read from SQL_BrowserResultado below.
    QLineEdit codigo;
    QLabel nome;
    bool achou = false;
    {
        // The inner braces destroy the restriction right after this lookup, so it does not outlive
        // it. The search starts from the deliverer already on the delivery.
        RestricaoConsulta r(QStringLiteral(" WHERE cliente.tpcad = 'T'"));
        achou = SQL_Browser(*modelo, tQry.FieldByName(QStringLiteral("resp_ent")).AsString().trimmed(),
                            QStringLiteral("CODIGO;NOME"), {&codigo, &nome});
    }
    const int entregador = achou ? SQL_BrowserResultado().FieldByName(QStringLiteral("codigo")).AsInteger() : 0;
    // With no deliverer chosen, entregador is 0 and the question is not asked; that case and a
    // "no" both end as cancelled.
    if (entregador <= 0 || !pergunta(QStringLiteral("Deseja Finalizar a entrega? "))) Aviso(QStringLiteral("Operação cancelada!"));
    // The row on screen may be out of date, so the result decides. On false the list is refreshed
    // before the message, because nothing after Aviso would run.
    if (!ve_FinalizaEntregaCaixa(venda, entregador)) {
        refreshInterno();
        Aviso(QStringLiteral(" Só é possível finalizar entregas abertas."));
    }
    Alo(QStringLiteral("Concluído com Sucesso!"));
    refreshInterno();
}
