/*
 * Lists the internal movements of the session's branch and starts the work done on a selected one:
 * labels, export, cancelling, closing and the electronic invoice. The filter box drives the
 * screen: its index decides which code field shows, which register is browsed and which column the
 * search compares, so its entries, the enum and the column table share one order. The buttons that
 * act on a line get its code from a common check. The free routines at the top do not need the
 * form and are also handed to other screens as callbacks.
 */
#include "stock/consulta/UnitEstMovInternaConsulta.h"

#include "stock/dialogos/ControlesConsultaEstoque.h"
#include "stock/posting/ImportaMovimento.h"
#include "stock/motivos/InfoMotivo.h"
#include "stock/posting/UnitEstMovInterna.h"
#include "stock/posting/AtuEstoque.h"
#include "stock/posting/NotaMovInterna.h"
#include "stock/posting/Utilitarios.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/dataforms/ConstrucaoConsulta.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"
#include "frame/db/EmTransacao.h"
#include "registers/labels/Etiq.h"
#include "registers/labels/UnitEtiq_Avulso.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <map>
#include <tuple>

namespace {

// Empty until the setter below is called; gerarNfe tests its functions before it uses them.
tGeradorNfeMovInterna g_gerador;

QString texto(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); }
int inteiro(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsInteger(); }
Currency moeda(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsCurrency(); }

// The first letter of each entry after "Geral" is the value compared with movintc.posicao:
// "Trânsito" gives T. Rewording an entry so that its initial changes would break the search.
const QStringList posicoes = {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Trânsito"), QStringLiteral("Fechado"),
                              QStringLiteral("Pendente"), QStringLiteral("Cancelado")};

} // namespace

void SetGeradorNfeMovInterna(tGeradorNfeMovInterna gerador) { g_gerador = std::move(gerador); }

// ---- routines -------------------------------------------------------------------------------

void EtiquetasMovInterna(int codigo)
{
    // The items are queued before the label form opens. The count is the size of the quantity
    // rounded to a whole number, so an issue of -3 gives 3 labels and 2.4 gives 2.
    TQuery q;
    est_ItensEtiquetaMovInterna(codigo, q);
    for (q.First(); !q.Eof(); q.Next())
        Etiq_AdicionaRegistroPre(inteiro(q, "CODIGO"), int(moeda(q, "QUANT").abs().rounded(0).toInt()), texto(q, "NOME"),
                                 inteiro(q, "GRADE"), inteiro(q, "COR"));
    AbrirForm<TFormEtiq_Avulso>(3, true);
}

// Cancels a closed movement after three checks in turn: it exists, it is in position F, and the
// user may cancel this kind of movement. The result is false when no reason was given, and then
// nothing has been written.
bool est_CancelaMovInterna(int codigo)
{
    QString posicao;
    int movint = 0;
    if (!est_PosicaoMovInterna(codigo, &posicao, &movint))
        MsgAlertaAborta(QStringLiteral("Movimentação Interna nº %1 não encontrada.").arg(codigo));
    if (posicao != QLatin1String("F"))
        MsgAlertaAborta(QStringLiteral("O cancelamento está disponível para operações em posição \"Fechado\"."));
    if (!est_MovintCheckUserRestrict(movint, SessaoAtual().codUsuario, QStringLiteral("CAN")))
        MsgAlertaAborta(QStringLiteral("Cancelamento não permitido - Acesso restrito ao movimento."));
    // The reason is asked for before the transaction starts, so the database is not held while the
    // user types.
    if (!SolicitaMotivo(codigo, QStringLiteral("MOVINTC"))) return false;
    MsgStatusEscopo fecha(QStringLiteral("Aguarde, processando..."));
    // The reason and the reversal are written together or not at all. GravaMotivo takes no
    // argument and depends on the SolicitaMotivo call above.
    EmTransacao([&] {
        const QDateTime agora = QDateTime::currentDateTime();
        GravaMotivo();
        est_EstornaMovInterna(codigo, agora);
    });
    return true;
}


void gerarNfe(int codigo)
{
    if (!g_gerador.emite) MsgAlertaAborta(QStringLiteral("Função indisponível neste momento."));
    // This check is optional, unlike emite, and runs before the invoice data is gathered, so that
    // it can stop the action early.
    if (g_gerador.checaVinculada) g_gerador.checaVinculada(codigo);
    g_gerador.emite(est_DadosNfeMovInterna(codigo));
}

// ---- the consult ------------------------------------------------------------------------------

TFormEstMovInternaConsulta::TFormEstMovInternaConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormEstMovInternaConsulta"));
    setWindowTitle(QStringLiteral("Movimentação Interna"));
    SetTabelaCores(QStringLiteral("MOVINTC"));
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    edtMovto = NovoEditDigitos(p, "edtMovto", 3);
    edtMovto->setText(QStringLiteral("0"));
    lblMovto = NovoRotulo(p, "lblMovto", QStringLiteral(" Geral"));
    // The position of an entry is its meaning: it must match the f constants and the column table
    // in btnPesquisarClick. "Filial" is added as the last one when the form shows.
    boxFiltro = NovaLista(p, "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Pessoa"), QStringLiteral("Vendedor"),
                                           QStringLiteral("Representante"), QStringLiteral("Nota Fiscal")});
    lblFiltro = NovoRotulo(p, "lblFiltro");
    edtCodFiltro = NovoEditDigitos(p, "edtCodFiltro", 6);
    lblNomeFiltro = NovoRotulo(p, "lblNomeFiltro");
    boxPosicao = NovaLista(p, "boxPosicao", posicoes);
    btnPesquisar = NovoBotaoProtegido(p, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    // captions above their controls, each naming the one below it (not the
    // name panels beside them)
    const std::tuple<const char *, int, QWidget *> titulos[] = {
        {"Data Inicial/Final:", 0, edtDt1}, {"Movimento (0 - Geral):", 2, edtMovto}, {"Filtro:", 4, boxFiltro}, {"Posição:", 7, boxPosicao}};
    // The column numbers are the positions of the controls in the row built below: boxPosicao is
    // the eighth, hence 7. A control put in the middle of that row moves the ones after it, and
    // these numbers must follow.
    for (const auto &[titulo, coluna, controle] : titulos) {
        auto *rotulo = new QLabel(QString::fromUtf8(titulo), p);
        rotulo->setBuddy(controle);
        g->addWidget(rotulo, 0, coluna);
    }
    g->addWidget(lblFiltro, 0, 5);
    LinhaDeGrade(g, p, 1, {{QString(), {edtDt1, edtDt2, edtMovto, lblMovto, boxFiltro, edtCodFiltro, lblNomeFiltro, boxPosicao, btnPesquisar}}});

    // Builds a button of the result bar from a member function, so that the calls below differ in
    // name, texts and handler alone.
    const auto resultado = [this](const char *nome, const QString &texto, const QString &dica, void (TFormEstMovInternaConsulta::*f)()) {
        return BotaoDoResultado(this, nome, texto, dica, [this, f] { (this->*f)(); }, false);
    };
    btnEmite = resultado("btnEmite", QStringLiteral("Emitir"), QStringLiteral("Emite a Movimentação Interna selecionada."),
                         &TFormEstMovInternaConsulta::btnEmiteClick);
    btnEtiquetas = resultado("btnEtiquetas", QStringLiteral("Etiquetas"),
                             QStringLiteral("Geração de etiquetas com os itens da Movimentação Interna selecionada."),
                             &TFormEstMovInternaConsulta::btnEtiquetasClick);
    btnExportar = resultado("btnExportar", QStringLiteral("Exportar"), QStringLiteral("Geração de arquivo magnético para exportação."),
                            &TFormEstMovInternaConsulta::btnExportarClick);
    btnCancelar = resultado("btnCancelar", QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), &TFormEstMovInternaConsulta::btnCancelarClick);
    btnFinalizar = resultado("btnFinalizar", QStringLiteral("Finalizar"), QStringLiteral("Confirma o status do lançamento efetuado a \"Finalizado\"."),
                             &TFormEstMovInternaConsulta::btnFinalizarClick);
    btnNfe = resultado("btnNfe", QStringLiteral("NF-e"), QStringLiteral("Geração NF-e (Nota Fiscal Eletrônica)."), &TFormEstMovInternaConsulta::btnNfeClick);
    LigaIncluirVisualizar(this, [this] { btnF5Click(); }, [this] { btnF6Click(); });
    // Connected once the controls exist, since the handler touches the code field, its caption and
    // the name panel. The direct call at the end sets their first state, as no index change has
    // reached the handler by then.
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroChange(); });
    AoSairProtegido(edtMovto, [this] { SaiMovto(); });
    AoSairProtegido(edtCodFiltro, [this] { SaiCodFiltro(); });
    boxFiltroChange();
}

void TFormEstMovInternaConsulta::FormShow()
{
    // The entry is added when the next free index equals fFilial, which ties the list to the
    // constant. After that the count is one higher, so showing the form again does not add it
    // twice.
    if (SessaoAtual().variasFiliais && boxFiltro->count() == fFilial) boxFiltro->addItem(QStringLiteral("Filial"));
    TFormConsultaModulos::FormShow();
    boxFiltro->setCurrentIndex(fNenhum);
    boxPosicao->setCurrentIndex(0);
    boxFiltroChange();
}

void TFormEstMovInternaConsulta::boxFiltroChange()
{
    const int f = boxFiltro->currentIndex();
    // An invoice is filtered by its number and has no name to show, so it gets the code field
    // without the name panel.
    MostraCodigoDoFiltro(boxFiltro, lblFiltro, edtCodFiltro, f > fNenhum, lblNomeFiltro,
                         f == fPessoa || f == fVendedor || f == fRepresentante || f == fFilial);
    ajustaBtnPesq(btnPesquisar);
}

void TFormEstMovInternaConsulta::SaiMovto() { ProcuraCodigoOuGeral(QStringLiteral("tMovint"), edtMovto, lblMovto); }

void TFormEstMovInternaConsulta::SaiCodFiltro()
{
    const int f = boxFiltro->currentIndex();
    // An invoice number has no register to browse here and stays as typed.
    if (edtCodFiltro->text().trimmed().isEmpty() || f == fNotaFiscal || f == fNenhum) return;
    // Persons and representatives share one register; the branch below narrows it for the latter.
    const char *modelo = f == fVendedor ? "tFunario" : f == fFilial ? "tFiliais" : "tPessoa";
    TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
    if (!m) return;
    if (f == fRepresentante) {
        // The restriction is not passed to the browser but tied to the life of r, so r must stay
        // in the same block as the call.
        RestricaoConsulta r(QStringLiteral(" WHERE (cliente.tpcad = :tp) "), {{QStringLiteral("tp"), QStringLiteral("P")}});
        SQL_Browser(*m, edtCodFiltro->text(), QStringLiteral("CODIGO;NOME"), {edtCodFiltro, lblNomeFiltro});
    } else {
        SQL_Browser(*m, edtCodFiltro->text(), QStringLiteral("CODIGO;NOME"), {edtCodFiltro, lblNomeFiltro});
    }
}

QString TFormEstMovInternaConsulta::TituloImpressao() const
{
    return QStringLiteral("Registros de Movimentação Interna entre ") + edtDt1->Texto() + QStringLiteral(" e ") + edtDt2->Texto() +
           QStringLiteral("\n") + QStringLiteral("Movimento:  ") + edtMovto->text().trimmed() + QStringLiteral(".") +
           lblMovto->text().trimmed() + QStringLiteral(" :: Posição:  ") + boxPosicao->currentText();
}

void TFormEstMovInternaConsulta::btnPesquisarClick()
{
    QList<QWidget *> exigidos{edtDt1, edtDt2, edtMovto};
    QStringList rotulos{QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Movimento")};
    // With a filter chosen its code becomes required too, and the message uses the name of the
    // filter. Without this an empty code would be searched as a number.
    if (boxFiltro->currentIndex() > fNenhum) {
        exigidos << edtCodFiltro;
        rotulos << boxFiltro->currentText();
    }
    VerificaEdits(exigidos, rotulos);
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    // The period and the branch are bound twice: d1, d2 and f for the movements, td1, td2 and tf
    // for the totals subquery. Both sets must stay equal, because a movement outside the
    // subquery's range would be listed with total 0.
    ParametrosSql p{{QStringLiteral("d1"), QDateTime(edtDt1->Data(), QTime(0, 0))},
                    {QStringLiteral("d2"), QDateTime(edtDt2->Data(), QTime(23, 59, 59))},
                    {QStringLiteral("f"), SessaoAtual().codFilial},
                    {QStringLiteral("td1"), QDateTime(edtDt1->Data(), QTime(0, 0))},
                    {QStringLiteral("td2"), QDateTime(edtDt2->Data(), QTime(23, 59, 59))},
                    {QStringLiteral("tf"), SessaoAtual().codFilial}};
    const bool rep = tConfig::AtPedInfoRep();
    // The alias ending in pk and the other column names are used again in tQryAfterOpen, in
    // Selecionado and in the button handlers, so a renamed column must be changed there as well.
    QString sql = QStringLiteral(
        "SELECT t.codigo AS codpk, t.emissao AS emissaopk, t.resp, cit.uf, "
        "CAST(t.resp AS VARCHAR(8)) || '.' || COALESCE(c.nome, '') AS pessoa, "
        "CAST(t.movint AS VARCHAR(4)) || '.' || COALESCE(m.nome, '') AS movimento, t.posicao AS pospk, t.tipo AS tipopk, t.est, "
        "t.codorigem, t.dtstatus AS dtstatuspk, nf.numero AS notafiscal, ");
    if (rep) sql += QStringLiteral("CAST(t.reptante AS VARCHAR(8)) || '.' || COALESCE(rp.nome, '') AS representante, ");
    // The total adds price times the size of the quantity and the discount or surcharge of the
    // lines: 10 * |-3| + (-2) = 28. A movement without ledger lines gets 0. The demand for an
    // invoice in position F sits in the join condition, so movements without such an invoice stay
    // in the list with no number. Codes are turned into text to match razaloja.processo. In 'MI%'
    // the sign is followed by a quote, not a digit, so arg leaves it alone.
    sql += QStringLiteral(
        "SUBSTR(t.obs, 1, 250) AS obs, CAST(t.coduser AS VARCHAR(6)) || '.' || COALESCE(u.nome, '') AS usuario, t.movint AS codmov, "
        "t.coduser, COALESCE(ra.total, 0) AS total FROM movintc t "
        "LEFT JOIN cliente c ON c.codigo = t.resp LEFT JOIN cidades cit ON cit.codigo = c.municipio "
        "LEFT JOIN (SELECT r.processo, SUM(r.unitario * ABS(r.quant)) + SUM(COALESCE(r.descacres, 0)) AS total FROM razaloja r "
        " WHERE r.movto LIKE 'MI%' AND r.processo IN (SELECT %1 FROM movintc x "
        " WHERE x.dtstatus BETWEEN :td1 AND :td2 AND x.codfil = :tf) GROUP BY r.processo) ra "
        " ON ra.processo = %2 "
        "LEFT JOIN usuario u ON u.codigo = t.coduser "
        "LEFT JOIN fc_nfref r ON r.codvnd = t.codigo AND r.tipo = 'M' "
        " AND EXISTS (SELECT 1 FROM fc_nf x WHERE x.codigo = r.codnf AND x.posicao = 'F') "
        "LEFT JOIN fc_nf nf ON nf.codigo = r.codnf ")
               .arg(Dados().dialeto().comoTextoDeColuna(QStringLiteral("x.codigo")),
                    Dados().dialeto().comoTextoDeColuna(QStringLiteral("t.codigo")));
    // Follows the same setting as the representante column above: the column needs the alias rp
    // from this join.
    if (rep) sql += QStringLiteral("LEFT JOIN cliente rp ON rp.codigo = t.reptante ");
    sql += QStringLiteral("INNER JOIN movint m ON m.codigo = t.movint ");
    const int f = boxFiltro->currentIndex();
    // Unlike the outer joins above, these inner joins drop the movements that are not linked to
    // the number searched. The parameter nf is bound further down, under the same condition.
    if (f == fNotaFiscal)
        sql += QStringLiteral("INNER JOIN fc_nfref n ON n.codvnd = t.codigo AND n.tipo = 'M' "
                              "INNER JOIN fc_nf nf2 ON nf2.codigo = n.codnf AND nf2.numero = :nf ");
    sql += QStringLiteral("WHERE t.dtstatus BETWEEN :d1 AND :d2 AND t.codfil = :f");
    if (boxPosicao->currentIndex() > 0) {
        sql += QStringLiteral(" AND t.posicao = :pos");
        // "Fechado" is bound as F. Index 0, "Geral", adds no condition.
        p << ParametroSql{QStringLiteral("pos"), boxPosicao->currentText().left(1)};
    }
    if (StrToInt2(edtMovto->text()) > 0) {
        sql += QStringLiteral(" AND t.movint = :m");
        p << ParametroSql{QStringLiteral("m"), StrToInt2(edtMovto->text())};
    }
    const int cod = StrToInt2(edtCodFiltro->text());
    // Indexed by the filter: 1 gives t.resp and 5 gives t.filop. The empty places belong to no
    // filter and to the invoice, which never reach the lookup. The column name comes from this
    // fixed table, while the typed code is bound as a parameter.
    static const char *const colunas[] = {"", "t.resp", "t.vendor", "t.reptante", "", "t.filop"};
    if (f == fNotaFiscal) p << ParametroSql{QStringLiteral("nf"), cod};
    else if (f > fNenhum) {
        sql += QStringLiteral(" AND ") + QString::fromLatin1(colunas[f]) + QStringLiteral(" = :cf");
        p << ParametroSql{QStringLiteral("cf"), cod};
    }
    sql += QStringLiteral(" ORDER BY t.codigo");
    // The title and the field lists are set before the query is opened by ConsultaSQL. "TOTAL" and
    // "OBS" refer to column aliases of the statement above.
    SetTituloRelatorio(TituloImpressao());
    SetCamposTotais(QStringLiteral("TOTAL"));
    SetCamposOcultos(QStringLiteral("OBS"));
    ConsultaSQL(sql, true, p);
}

void TFormEstMovInternaConsulta::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    // The register's field settings are copied first, so the captions and visibility set below
    // have the last word. Without the model that step is left out and the loop still runs.
    if (TTabela *modelo = Dados().Modelo(QStringLiteral("tMovintc"))) SQL_CopiaCampos(*modelo, tQry);
    const struct { const char *campo; const char *rotulo; bool visivel; } campos[] = {
        {"CODPK", "Número", true}, {"POSPK", "Posição", true}, {"TIPOPK", "Tipo", true}, {"DTSTATUSPK", "Dt. Status", true},
        {"NOTAFISCAL", "Nota Fiscal", true}, {"USUARIO", "Usuário", true}, {"UF", "Estado(UF)", SessaoAtual().codUsuario != 1},
        {"CODMOV", "Cód.Movimento", false}, {"CODUSER", nullptr, false}, {"RESP", nullptr, false}};
    for (const auto &c : campos) {
        TField *f = tQry.FindField(QString::fromLatin1(c.campo));
        if (!f) continue;
        // A null caption keeps the one already there. CODMOV, CODUSER and RESP stay in the result
        // for use by code but are hidden from the grid.
        if (c.rotulo) f->SetDisplayLabel(QString::fromUtf8(c.rotulo));
        f->SetVisible(c.visivel);
    }
    if (TField *f = tQry.FindField(QStringLiteral("PESSOA"))) f->SetDisplayWidth(30);
}

// Gives the code of the current line. The handlers count on the message ending the action when
// there is no line, since the field is read right after it.
int TFormEstMovInternaConsulta::Selecionado() const
{
    if (!tQry.Active() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    return tQry.FieldByName(QStringLiteral("CODPK")).AsInteger();
}

void TFormEstMovInternaConsulta::btnF5Click()
{
    // Code 0 stands for a new movement, where btnF6Click passes the selected one.
    est_AbreMovInterna(0, this);
    FechaDataSetsDoModulo();
}

void TFormEstMovInternaConsulta::btnF6Click() { est_AbreMovInterna(Selecionado(), this); }

void TFormEstMovInternaConsulta::btnEmiteClick() { est_ImprimeMovInterna(Selecionado()); }

void TFormEstMovInternaConsulta::btnEtiquetasClick() { EtiquetasMovInterna(Selecionado()); }

void TFormEstMovInternaConsulta::btnExportarClick()
{
    // The line is checked first, so the folder dialog does not open when nothing is selected.
    const int codigo = Selecionado();
    const QString pasta = Dialogos::SelecionaPasta(QStringLiteral("Selecione uma pasta que receberá o arquivo com o movimento:"));
    est_ExportaMovInterna(codigo, pasta);
}

void TFormEstMovInternaConsulta::btnCancelarClick()
{
    // The list is read again just when the movement was cancelled; giving no reason leaves it as
    // it is.
    if (est_CancelaMovInterna(Selecionado())) refreshInterno();
}

void TFormEstMovInternaConsulta::btnFinalizarClick()
{
    const int codigo = Selecionado();
    const QString pos = tQry.FieldByName(QStringLiteral("POSPK")).AsString().trimmed();
    // Positions A, T and P can be closed. A movement already in F or cancelled, C, stops here,
    // judged by the listed line and not by a new read of the record.
    if (pos != QLatin1String("A") && pos != QLatin1String("T") && pos != QLatin1String("P"))
        Aviso(QStringLiteral("Disponível somente para lançamentos em \"Aberto\" ou \"Trânsito\"."));
    est_AbreFechamentoMovInterna(codigo, this);
    // The closing screen reports no result here, so the list is refreshed whether or not the
    // movement was closed.
    refreshInterno();
}

void TFormEstMovInternaConsulta::btnNfeClick()
{
    gerarNfe(Selecionado());
    // Reads the list again after the generator has run, since NOTAFISCAL comes from the invoice
    // tables.
    refreshInterno();
}
