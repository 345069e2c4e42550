/*
 * Three report dialogs over the point-of-sale data, with the printed layouts of two of them. Each
 * constructor builds the inputs, FormShow resets them, and ProcessarRelat checks them, fills a
 * ParametrosListagemPdv, gets the SQL with its parameters and opens the dataset dados through
 * abre. Cancelled items and released sales then go to a report object bound to dados, while
 * unfinished coupons are labelled and handed to SQL_Totaliza. The helpers at the top hold what the
 * dialogs share, so a change there reaches more than one report.
 */
#include "sales/pdv/UnitVndRelatListagensPdv.h"

#include "sales/documento/ListagensPdv.h"
#include "sales/pdv/CamposPdv.h"

#include "finance/relatorios/ColunasRelat.h"
#include "finance/relatorios/ControlesRelat.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const char *kMascara = "###,###,##0.00";

// The dialog's layout: a heading and a form of rows.
QFormLayout *corpo(QWidget *p, const QString &titulo)
{
    auto [lay, f] = CorpoDeFormulario(p, titulo, "lblTitulo", false);
    lay->addStretch();
    return f;
}

// A code with its name panel, looked up on exit in `modelo`.
void codigo(QWidget *p, QFormLayout *f, const QString &rotulo, QLineEdit *&edt, const char *nomeEdt, QLabel *&nome, const char *nomePainel,
            int digitos, const char *modelo)
{
    // CodigoEPainel creates the two widgets and stores them through the references, so the form's
    // own members are set by this call.
    f->addRow(rotulo, CodigoEPainel(p, edt, nomeEdt, digitos, nome, nomePainel));
    // The pointers are copied once the widgets exist. The handler runs long after this function
    // has returned, so it keeps these copies and its own string instead of referring to the
    // parameters.
    QLineEdit *e = edt;
    QLabel *n = nome;
    const QString m = QString::fromLatin1(modelo);
    AoSairProtegido(edt, [m, e, n] { ProcuraCodigoGeral(m, e, n); });
}

// On show: the fields cleared, the codes at 0 (every code).
void prepara(TFormConfRelat2 &f, std::initializer_list<std::pair<QLineEdit *, QLabel *>> codigos)
{
    // The clearing comes first, or it would wipe the zeros set below. Setting text from code does
    // not count as leaving the field, so the name is written here too, with the same " Geral" that
    // ProcuraCodigoGeral uses.
    f.LimparCampos();
    for (const auto &[e, n] : codigos) {
        e->setText(QStringLiteral("0"));
        n->setText(QStringLiteral(" Geral"));
    }
}

ParametrosListagemPdv parametros(const TEditDate *d1, const TEditDate *d2)
{
    // The period is checked before the dates are read. The branch comes from the session; the
    // supervisor, client, operator and order are left to the caller that needs them.
    relatfinanc::ChecaPeriodo(d1, d2);
    ParametrosListagemPdv p;
    p.inicio = d1->Data();
    p.fim = d2->Data();
    p.codfil = SessaoAtual().codFilial;
    return p;
}

// The detail's date column printed with `formato`.
void dataComo(TFormRelat &r, const QString &formato)
{
    // The date column is looked up by control name, so this must run after ColunasRelat has
    // created the columns. If there is no such control, nothing changes.
    if (TControleRelat *d = r.Controle(QStringLiteral("dbtDATA"))) {
        d->tipo = TipoControleRelat::Calculado;
        // The format is captured by value because the calculation runs while the report is
        // produced, after this call has ended. An invalid date prints as empty text.
        d->calculo = [formato](const RelContexto &ctx) { return ctx.valor(QStringLiteral("DATA")).toDateTime().toString(formato); };
    }
}

// "<prefix><count> Registro(s)" of the rows the band closes.
void contagem(TFormRelat &r, TBandaRelat &banda, const QString &nome, const QString &prefixo)
{
    TControleRelat &c = r.Adiciona(banda, nome, TipoControleRelat::Calculado, QString(), QRectF(0, 0.5, 60, 4));
    c.calculo = [prefixo](const RelContexto &ctx) {
        // A negative count is shown as 0. With the prefix "Total de " and 12 rows the text is
        // "Total de 12 Registro(s)"; with an empty prefix it is "12 Registro(s)".
        return prefixo + QString::number(std::max(0, ctx.quantidade())) + QStringLiteral(" Registro(s)");
    };
    c.fonte = RelFontePadrao(8, true);
}

void abre(TQuery &q, const QString &sql, const QList<QPair<QString, QVariant>> &params, const char *modelo)
{
    SQL_Consulta(sql, params, &q);
    MsgStatus();
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // The model's field settings are copied after the query is opened, when its fields exist.
    // Callers that set labels or formats of their own do so after abre.
    if (TTabela *m = Dados().Modelo(QString::fromLatin1(modelo))) SQL_CopiaCampos(*m, q);
}

} // namespace

// ---- items cancelled ----------------------------------------------------------------------------

TFormVndRelatItensCanceladosPDV::TFormVndRelatItensCanceladosPDV(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndRelatItensCanceladosPDV"));
    setWindowTitle(QStringLiteral("Itens Cancelados em PDV"));
    QWidget *p = pnlCampos();
    QFormLayout *f = corpo(p, QStringLiteral("Relação de Itens Cancelados em PDV"));
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2"));
    codigo(p, f, QStringLiteral("Supervisor (0-Geral):"), edtCodSup, "edtCodSup", edtNomeSup, "edtNomeSup", 4, "tUsers");
    codigo(p, f, QStringLiteral("Cliente (0-Geral):"), edtResp, "edtResp", edtNomeResp, "edtNomeResp", 6, "tPessoa");
    // The index goes unchanged into p.ordem, 0 for the description and 1 for the date, so the
    // order of entries must agree with SqlItensCanceladosPdv.
    boxOrdem = NovaLista(p, "boxOrdem", {QStringLiteral("Descrição (Item)"), QStringLiteral("Data")});
    f->addRow(QStringLiteral("Ordenar Por:"), boxOrdem);
}

void TFormVndRelatItensCanceladosPDV::FormShow()
{
    TFormConfRelat2::FormShow();
    prepara(*this, {{edtCodSup, edtNomeSup}, {edtResp, edtNomeResp}});
}

void TFormVndRelatItensCanceladosPDV::ProcessarRelat()
{
    // The client is not among the checked fields: left blank, it becomes 0 through CodigoOuGeral
    // and means all clients.
    VerificaEdits({edtDt1, edtDt2, edtCodSup}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Supervisor")});
    ParametrosListagemPdv p = parametros(edtDt1, edtDt2);
    p.supervisor = CodigoOuGeral(edtCodSup);
    p.cliente = CodigoOuGeral(edtResp);
    p.ordem = boxOrdem->currentIndex();
    QList<QPair<QString, QVariant>> params;
    // The builder fills params by reference, so it runs before abre passes them on with the text.
    const QString sql = SqlItensCanceladosPdv(p, params);
    abre(dados, sql, params, "tProdcave");
    // The report works on dados itself and not on a list of its own, so the dataset has to stay
    // open until Visualizar returns.
    TFormRelatVndItensCanceladosPDV r(dados, QStringLiteral("Itens Cancelados em Venda entre ") + edtDt1->Texto() + QStringLiteral(" a ") +
                                                 edtDt2->Texto() + QStringLiteral("   Supervisor: ") + edtCodSup->text() + u'.' +
                                                 edtNomeSup->text().trimmed());
    r.Visualizar();
}

TFormRelatVndItensCanceladosPDV::TFormRelatVndItensCanceladosPDV(TDataSet &dados, const QString &titulo)
{
    papel.paisagem = true;
    SetTitulo(titulo);
    SetDataSet(dados);
    ColunasRelat(*this, 0,
                 {{"NVENDA", "Número", 16, true}, {"DATA", "Data/Hora", 28}, {"ITEM", "Item", 60}, {"QUANT", "Quant.", 16, true, "0.###"},
                  {"UNITARIO", "Unitário", 18, true, kMascara}, {"OPERADOR", "Operador", 40}, {"SUPERVISOR", "Supervisor", 40},
                  {"CLIENTE", "Cliente", 50}});
    dataComo(*this, QStringLiteral("dd/MM/yyyy hh:mm"));
    contagem(*this, bndSumario, QStringLiteral("expRegistros"), QString());
    // The count box starts at 0.5 and is 4 high, ending at 4.5, so a band of 5 holds it.
    bndSumario.Height = 5;
}

// ---- coupons not finished -----------------------------------------------------------------------

TFormVndRelatCupomNaoFinalizado::TFormVndRelatCupomNaoFinalizado(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndRelatCupomNaoFinalizado"));
    setWindowTitle(QStringLiteral("Relação de Cupons Não Finalizados"));
    QWidget *p = pnlCampos();
    QFormLayout *f = corpo(p, QStringLiteral("Relação de Cupons não Finalizados."));
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2"));
    // Supervisors and operators are both looked up in the tUsers model; what sets them apart is
    // the parameter each code fills later.
    codigo(p, f, QStringLiteral("Código Supervisor (0 - Geral):"), edtCodSup, "edtCodSup", edtNomeSup, "edtNomeSup", 4, "tUsers");
    codigo(p, f, QStringLiteral("Código Usuário (0 - Geral):"), edtCodUser, "edtCodUser", edtNomeUser, "edtNomeUser", 4, "tUsers");
    // These positions become p.ordem: 0 date, 1 supervisor, 2 operator. The list and
    // SqlCuponsNaoFinalizados have to agree on them.
    boxOrdem = NovaLista(p, "boxOrdem", {QStringLiteral("Data"), QStringLiteral("Supervisor"), QStringLiteral("Operador")});
    f->addRow(QStringLiteral("Ordernar por:"), boxOrdem);
}

void TFormVndRelatCupomNaoFinalizado::FormShow()
{
    TFormConfRelat2::FormShow();
    prepara(*this, {{edtCodSup, edtNomeSup}, {edtCodUser, edtNomeUser}});
}

void TFormVndRelatCupomNaoFinalizado::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2, edtCodSup, edtCodUser}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                                                           QStringLiteral("Código do Supervisor"), QStringLiteral("Código do Operador")});
    ParametrosListagemPdv p = parametros(edtDt1, edtDt2);
    p.supervisor = CodigoOuGeral(edtCodSup);
    p.operador = CodigoOuGeral(edtCodUser);
    p.ordem = boxOrdem->currentIndex();
    QList<QPair<QString, QVariant>> params;
    const QString sql = SqlCuponsNaoFinalizados(p, params);
    abre(dados, sql, params, "tVenda");
    // Adds the settings of the reasons' model to those of tVenda, already copied by abre. The
    // labels and formats follow, so that they prevail over both.
    if (TTabela *m = Dados().Modelo(QStringLiteral("tMotivos"))) SQL_CopiaCampos(*m, dados);
    RotulaCampos(dados, {{"data", "Data"}, {"valor", "Valor"}, {"Operador", "Operador"}, {"Supervisor", "Supervisor"},
                         {"Observacao", "Observação"}, {"motivo", "Motivo"}});
    FormataCampos(dados, {"valor"}, QStringLiteral("#,##0.00"));
    FormataCampos(dados, {"data"}, QStringLiteral("dd/MM/yyyy hh:mm"));
    // This listing has no report class: the title, the dataset and the field to total, VALOR, are
    // handed over here. The labels and formats must be in place by then.
    SQL_Totaliza(QStringLiteral("Cupons não Finalizados/Cancelados entre ") + edtDt1->Texto() + QStringLiteral(" a ") + edtDt2->Texto() +
                     QStringLiteral(" | Supervisor: ") + edtNomeSup->text().trimmed() + QStringLiteral(" | Operador: ") +
                     edtNomeUser->text().trimmed(),
                 dados, QStringLiteral("VALOR"));
}

// ---- sales released by a supervisor -------------------------------------------------------------

TFormVndRelatVendaLiberadaPorSupervisor::TFormVndRelatVendaLiberadaPorSupervisor(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndRelatVendaLiberadaPorSupervisor"));
    setWindowTitle(QStringLiteral("Vendas Liberadas por Supervisão"));
    QWidget *p = pnlCampos();
    QFormLayout *f = corpo(p, QStringLiteral("Vendas Liberadas por Supervisão"));
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(p, edtD1, "edtD1", edtD2, "edtD2"));
    codigo(p, f, QStringLiteral("Supervisor (0 - Geral):"), edtCodUser, "edtCodUser", edtNomeUser, "edtNomeUser", 4, "tUsers");
    codigo(p, f, QStringLiteral("Cliente (0 - Geral):"), edtResp, "edtResp", edtNomeResp, "edtNomeResp", 6, "tPessoa");
    boxOp = NovaLista(p, "boxOp", {QStringLiteral("Geral"), QStringLiteral("Descontos acima do permitido.")});
    f->addRow(QStringLiteral("Registros:"), boxOp);
}

void TFormVndRelatVendaLiberadaPorSupervisor::FormShow()
{
    TFormConfRelat2::FormShow();
    AtuCaptionMultiAnalise();
    // The reset follows the base FormShow, so the fields start cleared with both codes at 0 each
    // time the dialog is shown.
    prepara(*this, {{edtCodUser, edtNomeUser}, {edtResp, edtNomeResp}});
}

void TFormVndRelatVendaLiberadaPorSupervisor::ProcessarRelat()
{
    VerificaEdits({edtD1, edtD2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    ParametrosListagemPdv p = parametros(edtD1, edtD2);
    p.supervisor = CodigoOuGeral(edtCodUser);
    p.cliente = CodigoOuGeral(edtResp);
    // True for the second entry, "Descontos acima do permitido."; "Geral" and an empty selection
    // both give false.
    p.descontosAcima = boxOp->currentIndex() == 1;
    p.filtraFilial = FiltraFilialAtual();
    QList<QPair<QString, QVariant>> params;
    // The discount limit comes from the setting PdvDescMaxVnd and is passed under either option;
    // p.descontosAcima carries the user's choice.
    const QString sql =
        SqlVendasLiberadasSupervisor(p, QVariant::fromValue(LeConfigDecimal(QStringLiteral("PdvDescMaxVnd"))), params);
    abre(dados, sql, params, "tVenda");
    TFormRelatVndVendaLiberadaPorSupervisor r(dados, QStringLiteral("Vendas Liberadas por Supervisão entre ") + edtD1->Texto() +
                                                         QStringLiteral(" a ") + edtD2->Texto() + QStringLiteral(" | Cliente:  ") +
                                                         edtResp->text() + u' ' + edtNomeResp->text().trimmed() +
                                                         QStringLiteral("\nOpção:  ") + boxOp->currentText());
    r.Visualizar();
}

TFormRelatVndVendaLiberadaPorSupervisor::TFormRelatVndVendaLiberadaPorSupervisor(TDataSet &dados, const QString &titulo)
{
    papel.paisagem = true;
    SetTitulo(titulo);
    SetDataSet(dados);
    ColunasRelat(*this, 0,
                 {{"CODIGO", "Número", 16, true}, {"POSICAO", "Posição", 12}, {"DATA", "Data", 20},
                  {"VALOR", "Valor", 22, true, kMascara}, {"DESCACRES", "Desc./Acrésc.", 22, true, kMascara},
                  {"TOTAL", "Subtotal", 22, true, kMascara}, {"OPERADOR", "Operador", 40}, {"NOMEU", "Supervisor", 40},
                  {"MOTIVO", "Motivo", 70}});
    dataComo(*this, QStringLiteral("dd/MM/yyyy"));
    // Rows are grouped by client name, and the header joins code and name: RESP 15 with NOMEC ANA
    // prints "15 - ANA".
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("NOMEC"));
    Adiciona(g.cabecalho, QStringLiteral("expCliente"), TipoControleRelat::Expressao, QStringLiteral("RESP + ' - ' + NOMEC"),
             QRectF(0, 0.5, 120, 4))
        .fonte = RelFontePadrao(8, true);
    g.cabecalho.Height = 5;
    // The group footer and the final summary get the same count and sums, built in one loop.
    // Comparing the address with bndSumario tells them apart: the summary takes the "Total de "
    // prefix and its own control names, so the two sets do not share a name for the count.
    for (TBandaRelat *b : {&g.rodape, &bndSumario}) {
        const bool geral = b == &bndSumario;
        contagem(*this, *b, geral ? QStringLiteral("expTotalRegistros") : QStringLiteral("expRegistros"),
                 geral ? QStringLiteral("Total de ") : QString());
        // A field to be summed must also be selected by the query. These three are the money
        // columns of the layout above, so a new one belongs in both lists.
        SomasRelat(*this, *b, geral ? QStringLiteral("expGeral") : QStringLiteral("exp"),
                   {QStringLiteral("VALOR"), QStringLiteral("DESCACRES"), QStringLiteral("TOTAL")});
    }
}
