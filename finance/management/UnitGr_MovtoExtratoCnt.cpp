/*
 * Searches the management lines of one account over a period, lists them in the inherited query
 * grid and prints them in an analytic version. btnPesquisarClick checks the filters and copies
 * them to parametros_. The grid's SQL and the analytic rows are both built from that copy, so
 * editing a filter afterwards changes neither until the next search. Once the query opens,
 * tQryAfterOpen sets captions and formats. The report class copies the rows it is given into a
 * source of its own and groups them by two account levels.
 */
#include "finance/management/UnitGr_MovtoExtratoCnt.h"

#include "finance/management/ControlesGr.h"
#include "finance/management/UnitGr_MovtoReg.h"
#include "finance/relatorios/ColunasRelat.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/session/Sessao.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace gerencial;

TFormGr_MovtoExtratoCnt::TFormGr_MovtoExtratoCnt(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormGr_MovtoExtratoCnt"));
    setWindowTitle(QStringLiteral("Extrato por Conta"));
    RegistraModelosGerencial();
    SetExibeF6(true);
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    NovoPeriodo(p, edtD1, "edtD1", edtD2, "edtD2");
    edtConta = EditConta(p, "edtConta");
    lblDescricao = NovoRotulo(p, "lblDescricao");
    edtCntCusto = EditDigitos(p, "edtCntCusto", 6);
    lblCntCustoNome = NovoRotulo(p, "lblCntCustoNome");
    btnPesquisar = NovoBotaoProtegido(p, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Data Inicial/Final:"), {edtD1, edtD2}}, {QStringLiteral("Conta:"), {edtConta}}});
    g->addWidget(new QLabel(QStringLiteral("Descrição:"), p), 1, 3);
    g->addWidget(lblDescricao, 1, 4, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Centro de Custos (0 - Geral):"), p), 2, 0, 1, 2);
    g->addWidget(edtCntCusto, 2, 2);
    g->addWidget(lblCntCustoNome, 2, 3, 1, 2);
    g->addWidget(btnPesquisar, 2, 5);
    g->setColumnStretch(6, 1);
    // Leaving a field looks up its name; btnPesquisarClick does the lookup itself when the label
    // is still empty.
    AoSair(edtConta, [this] { ProcuraConta(edtConta, lblDescricao); });
    AoSair(edtCntCusto, [this] { ProcuraCentro(edtCntCusto, lblCntCustoNome); });

    // The F6 button comes from the base form and is found by object name, so its handler is
    // wrapped in ExecutaProtegido here.
    connect(Controle<QPushButton>("btnF6"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    btnAnalitico = NovoBotaoProtegido(this, "btnAnalitico", QStringLiteral("Analítico"), [this] { btnAnaliticoClick(); });
    btnAnalitico->setToolTip(QStringLiteral("Emissão do extrato analítico por conta."));
    Controle("toolBar_Nav")->layout()->addWidget(btnAnalitico);
    // Both settings go by field name, so they must match columns returned by the SQL of
    // SqlExtratoConta.
    SetCamposTotais(QStringLiteral("valor"));
    SetCamposOcultos(QStringLiteral("dtstatus"));
}

// Validates, then stores, then queries. The checks come before the first write to parametros_ and
// rely on Aviso leaving the method, so a refused search keeps the filters of the previous one.
void TFormGr_MovtoExtratoCnt::btnPesquisarClick()
{
    VerificaEdits({edtD1, edtD2, edtConta, edtCntCusto},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Conta"),
                   QStringLiteral("Centro de Custos")});
    bool incompleta = false;
    const QString conta = ContaDigitada(edtConta, &incompleta);
    if (conta.isEmpty()) Aviso(QStringLiteral("Favor informar a Conta."));
    // Equal dates pass, which allows a statement of a single day.
    if (edtD1->Data() > edtD2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    parametros_.inicio = edtD1->Data();
    parametros_.fim = edtD2->Data();
    parametros_.conta = conta;
    // Zero stands for all cost centres, as the field's caption tells the user.
    parametros_.centro = StrToInt2(edtCntCusto->text());
    parametros_.codfil = SessaoAtual().codFilial;
    // The title below prints both names, so they have to be filled before it is put together.
    if (lblDescricao->text().isEmpty()) ProcuraConta(edtConta, lblDescricao);
    if (lblCntCustoNome->text().isEmpty()) ProcuraCentro(edtCntCusto, lblCntCustoNome);
    SetTituloRelatorio(QStringLiteral("Extrato de Conta entre ") + edtD1->Texto() + QStringLiteral(" a ") + edtD2->Texto() +
                       QStringLiteral("\nConta: ") + conta + QLatin1Char('.') + lblDescricao->text().trimmed() +
                       QStringLiteral("\nCentro de Custos: ") + QString::number(parametros_.centro) + QStringLiteral(" - ") +
                       lblCntCustoNome->text().trimmed());
    // SqlExtratoConta fills ps while it builds the text. It has its own statement because C++ does
    // not fix the order in which the arguments of one call are evaluated.
    ParametrosSql ps;
    const QString sql = SqlExtratoConta(parametros_, ps);
    ConsultaSQL(sql, true, ps);
}

// Copies the field definitions of the two models first and sets this form's captions and formats
// last, so that these prevail for the fields they name.
void TFormGr_MovtoExtratoCnt::tQryAfterOpen()
{
    SQL_CopiaCampos(*Dados().Modelo(QStringLiteral("tGr_Arq")), tQry);
    SQL_CopiaCampos(*Dados().Modelo(QStringLiteral("tGr_Arqi")), tQry);
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"LOTE", "Nº Lote"}, {"diario", "Diário"}, {"docto", "Documento"}, {"historico", "Histórico"},
                        {"valor", "Valor"}, {"Usuario", "Usuário"}, {"dtstatus", "Dt.Status"}});
    FormataCampos(tQry, {"valor"}, QStringLiteral("#,##0.00"));
    FormataCampos(tQry, {"diario"}, QStringLiteral("dd/MM/yyyy"));
}

// Needs an open query with at least one row, since the batch number is read from the current one.
void TFormGr_MovtoExtratoCnt::btnF6Click()
{
    if (!tQry.Active() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    AbrirForm<TFormGr_MovtoReg>(tQry.FieldByName(QStringLiteral("LOTE")).AsInteger(), true);
}

// Runs a query of its own with parametros_ instead of reusing the grid's rows. The EmResultado
// check keeps it from running before a search has filled them.
void TFormGr_MovtoExtratoCnt::btnAnaliticoClick()
{
    if (!EmResultado()) Aviso(QStringLiteral("Registro não encontrado."));
    const QList<LinhaExtratoAnalitico> linhas = ExtratoAnalitico(parametros_);
    if (linhas.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    const QString titulo = QStringLiteral("Extrato de Conta - Período:  ") + parametros_.inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                           QStringLiteral(" a ") + parametros_.fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" :: ") +
                           parametros_.conta + QStringLiteral(" - ") + lblDescricao->text().trimmed() +
                           QStringLiteral("\nCentro de Custos:  ") + QString::number(parametros_.centro) + QStringLiteral(" - ") +
                           lblCntCustoNome->text().trimmed();
    // The report and its row source live on the stack, so they exist only until Visualizar
    // returns.
    TFormGr_MovtoExtratoCntAnalitico r(linhas, titulo);
    r.Visualizar();
}

// ---- analytic statement ------------------------------------------------------------------------

TFormGr_MovtoExtratoCntAnalitico::TFormGr_MovtoExtratoCntAnalitico(const QList<LinhaExtratoAnalitico> &linhas,
                                                                   const QString &titulo)
{
    // The nine columns are matched by position with the nine values added per row below; a new
    // column needs its value at the same place in both lists.
    for (const char *c : {"SUBCONTA", "GRUPOSUB", "CONTAORIG", "GRUPOORIG", "LOTE", "DOCTO", "HISTORICO", "VALOR", "CONTA"})
        fonte_.adicionaColuna(RelColuna{QString::fromLatin1(c)});
    // When a line's own account is the grouping account, the inner heading stays blank instead of
    // repeating the outer one. Rows keep the order of linhas; nothing here sorts them.
    for (const LinhaExtratoAnalitico &l : linhas)
        fonte_.adicionaLinha({l.subConta, l.subConta + QLatin1Char('.') + l.descSubConta, l.contaOrig,
                              l.contaOrig == l.subConta ? QString() : l.contaOrig + QLatin1Char('.') + l.descContaOrig, l.lote,
                              l.docto, l.historico, l.valor.toDouble(), l.conta + QLatin1Char('.') + l.descConta});
    SetTitulo(titulo);
    // The report receives the address of fonte_, which is a member so that it lives as long as the
    // report.
    SetFonte(&fonte_);
    ColunasRelat(*this, 0, {{"LOTE", "Nº Lote", 15, true}, {"DOCTO", "Documento", 25}, {"HISTORICO", "Histórico", 65},
                            {"VALOR", "Valor", 22, true, "###,###,##0.00"}, {"CONTA", "Conta", 60}});
    // The outer group is SUBCONTA and the inner one CONTAORIG. Each is keyed on the account code
    // and prints a separate text column, because the inner heading can be blank.
    for (const auto &[campo, cabecalho] : {std::pair{"SUBCONTA", "GRUPOSUB"}, std::pair{"CONTAORIG", "GRUPOORIG"}}) {
        TGrupoRelat &g = AdicionaGrupo(QString::fromLatin1(campo));
        Adiciona(g.cabecalho, QStringLiteral("lbl") + QString::fromLatin1(cabecalho), TipoControleRelat::Campo,
                 QString::fromLatin1(cabecalho), QRectF(0, 0.5, 150, 4.5))
            .fonte = RelFontePadrao(9, true);
        // The heading text starts at 0.5 and is 4.5 high, ending at 5, so 0.5 remains below it.
        g.cabecalho.Height = 5.5;
        SomasRelat(*this, g.rodape, QStringLiteral("exp") + QString::fromLatin1(campo), {QStringLiteral("VALOR")});
    }
}
