/*
 * Provides two production screens: a list of production orders by period, from which an order is
 * opened, printed or cancelled, and a single-step production without a registered order. The list
 * builds its query from the two dates and acts on the selected row. The simplified screen has two
 * stages: btnAcessarClick loads the raw materials into the shared itensAProduzir list and locks
 * the fields, then ProcessarRelat posts the production inside a transaction. Novo empties that
 * list and returns to the first stage, so loading has to come before processing.
 */
#include "stock/producao/UnitProducaoCon.h"

#include "stock/posting/EmTransacao.h"
#include "stock/posting/Producao.h"
#include "stock/posting/RelatoriosProducao.h"
#include "stock/producao/UnitProducaoReg.h"
#include "stock/dialogos/ControlesConsultaEstoque.h"

#include "frame/config/Config.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// ---- consult -------------------------------------------------------------------------

TFormProducaoCon::TFormProducaoCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormProducaoCon"));
    setWindowTitle(QStringLiteral("Ordem de Produção"));
    auto *g = new QGridLayout(pnlTop());
    const PeriodoDePesquisa periodo = NovoPeriodoDePesquisa(pnlTop(), g, 0, [this] { btnPesquisarClick(); });
    edtDt1 = periodo.edtDt1;
    edtDt2 = periodo.edtDt2;
    btnPesquisar = periodo.btnPesquisar;
    g->setColumnStretch(periodo.coluna, 1);
    btnDoc = BotaoDoResultado(this, "btnDoc", QStringLiteral("Documento"), QStringLiteral("Emite a Ordem de Produção selecionada."),
                              [this] { btnDocClick(); });
    btnF3 = BotaoDoResultado(this, "btnF3", QStringLiteral("F3 - Cancelar"), QStringLiteral("F3 - Cancelar a Ordem de Produção."),
                             [this] { btnF3Click(); });
    LigaIncluirVisualizar(this, [this] { btnF5Click(); }, [this] { btnF6Click(); });
    SetCamposOcultos(QStringLiteral("DTSTATUS"));
    // a cancelled order is drawn red
    dbGrid()->SetCorCelula([](const TDataSet &ds, int linha, const TField &) {
        // The colour is asked for per row while drawing, so the value is read by row number and
        // not from the current record. Without the POSICAO field, or for other positions, the
        // invalid QColor leaves the normal colour.
        const TField *f = ds.FindField(QStringLiteral("POSICAO"));
        if (!f) return QColor();
        return ds.Bruto(linha, f->Index()).toString().trimmed() == QLatin1String("C") ? QColor(Qt::red) : QColor();
    });
}

void TFormProducaoCon::FormShow()
{
    TFormConsultaModulos::FormShow();
    SugerePeriodo(edtDt1, edtDt2);
}

void TFormProducaoCon::btnPesquisarClick()
{
    VerificaPeriodo(edtDt1, edtDt2);
    // The title takes the dates as typed, at the moment of the search, so the report names the
    // period that was really listed.
    SetTituloRelatorio(QStringLiteral("Relação de Ordens de Produção entre %1 e %2").arg(edtDt1->text(), edtDt2->text()));
    ParametrosSql p;
    const QString sql = est_SqlConsultaProducao(edtDt1->Data(), edtDt2->Data(), p);
    ConsultaSQL(sql, true, p);
}

// Runs each time the query opens. The model's field settings are copied first and the labels are
// applied after them, so the labels here prevail; if the model is not found, they are still set.
void TFormProducaoCon::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    if (TTabela *m = Dados().Modelo(QStringLiteral("tProducao"))) SQL_CopiaCampos(*m, tQry);
    RotulaCampos(tQry, {{"CODIGO", "Número"}, {"DATA", "Data"}, {"POSICAO", "Posição"}, {"PESSOA", "Pessoa"}, {"USUARIO", "Usuário"},
                        {"DTSTATUS", "Dt.Status"}});
}

int TFormProducaoCon::selecionado() const { return CodigoSelecionado(this); }

// Code 0 opens the register without an existing order, while btnF6Click passes the selected one.
void TFormProducaoCon::btnF5Click() { AbrirForm<TFormProducaoReg>(0, true); }

void TFormProducaoCon::btnF6Click() { AbrirForm<TFormProducaoReg>(selecionado(), true); }

void TFormProducaoCon::btnDocClick() { TFormProducaoReg::Relatorio(selecionado()); }

// Cancels the selected order, which must be in position "F". The checks and the question come
// before the refresh object is created, so refusing or giving up does not reload the list.
void TFormProducaoCon::btnF3Click()
{
    if (!EmResultado()) return;
    const int numero = selecionado();
    if (tQry.FieldByName(QStringLiteral("POSICAO")).AsString().trimmed() != QLatin1String("F"))
        Aviso(QStringLiteral("O cancelamento deve ser efetuado nas Produções em posição \"Fechado\"."));
    if (!pergunta(QStringLiteral("Confirma cancelamento da Ordem de Produção nº %1 ?").arg(numero))) return;
    // Its destructor refreshes the list when the method ends, whether the cancellation worked or
    // raised an exception. The refresh runs through ExecutaProtegido because an exception leaving
    // a destructor, above all during unwinding, would end the program.
    struct Atualiza {
        TFormProducaoCon *f;
        ~Atualiza() { ExecutaProtegido([this] { f->refreshInterno(); }); }
    } atualiza{this};
    est_CancelaProducao(numero);
}

// ---- simplified production -------------------------------------------------------------

TFormProducaoSimplificada::TFormProducaoSimplificada(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormProducaoSimplificada"));
    setWindowTitle(QStringLiteral("Módulo de Produção"));
    auto *raiz = new QVBoxLayout(pnlCampos());
    raiz->addWidget(new QLabel(QStringLiteral("Modelo Simplificado de Produção Avulso."), pnlCampos()));
    auto *linha = new QHBoxLayout;
    boxEstoque = NovaLista(pnlCampos(), "boxEstoque", {QStringLiteral("Loja"), QStringLiteral("Depósito")});
    edtCodigo = NovoEditDigitos(pnlCampos(), "edtCodigo", 6);
    edtNomeProd = NovoEdit(pnlCampos(), "edtNomeProd");
    edtUnProd = NovoEdit(pnlCampos(), "edtUnProd");
    // Both fields are filled by the product lookup, so they cannot be edited and are skipped by
    // the Tab key.
    for (QLineEdit *e : {edtNomeProd, edtUnProd}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    edtNomeProd->setMinimumWidth(220);
    edtUnProd->setMaximumWidth(40);
    edtQuant = NovoControle<TEditNum>(pnlCampos(), "edtQuant");
    // Three decimals match the formatting of the quantities in the grid and in the yield text.
    edtQuant->SetDecimais(3);
    edtQuant->SetNegativo(false);
    edtQuant->setMaxLength(14);
    btnAcessar = NovoBotao(pnlCampos(), "btnAcessar", QStringLiteral("Acessar"));
    const QList<QPair<QString, QWidget *>> campos = {{QStringLiteral("Enviar Para:"), boxEstoque}, {QStringLiteral("Código:"), edtCodigo},
                                                     {QString(), edtNomeProd}, {QStringLiteral("Un.:"), edtUnProd},
                                                     {QStringLiteral("Quantidade:"), edtQuant}};
    // An empty label adds no caption, which places the product name right beside its code. The
    // name is also the one field that takes the spare width.
    for (const auto &c : campos) {
        if (!c.first.isEmpty()) linha->addWidget(new QLabel(c.first, pnlCampos()));
        linha->addWidget(c.second, c.second == edtNomeProd ? 1 : 0);
    }
    linha->addWidget(btnAcessar);
    raiz->addLayout(linha);
    pnlTitleSaldo = NovoControle<QWidget>(pnlCampos(), "pnlTitleSaldo");
    auto *saldo = new QHBoxLayout(pnlTitleSaldo);
    saldo->setContentsMargins(0, 0, 0, 0);
    lblTitleSaldo = NovoRotulo(pnlTitleSaldo, "lblTitleSaldo");
    saldo->addWidget(lblTitleSaldo);
    raiz->addWidget(pnlTitleSaldo);
    grid = NovoControle<tGrade>(pnlCampos(), "grid");
    grid->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qnt.Depósito"), QStringLiteral("Qnt.Loja"),
                      QStringLiteral("Qt.Solicitado")});
    grid->ExpandirColuna(1);
    raiz->addWidget(grid, 1);
    if (auto *ok = Controle<QPushButton>("btnOK")) ok->setText(QStringLiteral("F7 - Processar"));
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    AoClicarProtegido(btnAcessar, [this] { btnAcessarClick(); });
}

void TFormProducaoSimplificada::FormShow()
{
    TFormConfRelat2::FormShow();
    // The setting allows production without enough raw material, so the balance check is on when
    // the setting is off. btnAcessarClick passes the result on.
    verificarSaldo_ = !tConfig::Liga(QStringLiteral("Est_ProducaoSemMP"));
    Novo();
}

// The disabled button is itself the record of the stage: btnAcessarClick disables it and Novo
// enables it. Code that changes its state for another reason would also change what closing the
// form does.
bool TFormProducaoSimplificada::Carregada() const { return !btnAcessar->isEnabled(); }

// Besides the screen, this empties the shared list, so materials of an earlier product cannot
// reach the next production.
void TFormProducaoSimplificada::Novo()
{
    grid->Limpar();
    itensAProduzir().clear();
    for (QLineEdit *e : {edtCodigo, edtNomeProd, edtUnProd}) e->clear();
    edtQuant->SetValor(Currency(0));
    ativaTitleSaldo(false);
    AcessarEnabled({boxEstoque, edtCodigo, edtQuant, btnAcessar}, true);
    if (auto *ok = Controle(QStringLiteral("btnOK"))) ok->setVisible(false);
    // The fields have to be enabled before this, since a disabled widget does not take the focus.
    boxEstoque->setFocus();
}

void TFormProducaoSimplificada::edtCodigoExit()
{
    // Cleared before the lookup, so the unit of the previous product does not remain if none is
    // found.
    edtUnProd->clear();
    // only active products that have a composition
    ProcuraCodigo(QStringLiteral("tEstoque"), edtCodigo, edtNomeProd,
                  QStringLiteral(" WHERE estoque.codigo IN ( SELECT DISTINCT codigo FROM prodcad )  AND estoque.situacao = 'A'"),
                  {}, {QStringLiteral("UN")}, {edtUnProd});
}

void TFormProducaoSimplificada::ativaTitleSaldo(bool mostra) { pnlTitleSaldo->setVisible(mostra); }

void TFormProducaoSimplificada::btnAcessarClick()
{
    VerificaEdits({edtCodigo, edtQuant}, {QStringLiteral("Código"), QStringLiteral("Quantidade")});
    grid->Limpar();
    // Clearing here makes the entry read below belong to this call, even after an earlier attempt
    // that stopped halfway.
    itensAProduzir().clear();
    const Currency quant = edtQuant->Valor();
    est_MateriaPrimaProducao(StrToInt2(edtCodigo->text()), 0, verificarSaldo_, quant);
    // The call above is expected to append the product or raise an exception, because constLast
    // needs a list that is not empty. The reference points into the shared list, which must not be
    // cleared while item is in use.
    const tEst_AProduzir &item = itensAProduzir().constLast();
    // The values follow the column order set in the constructor: code, description, deposit, store
    // and requested quantity.
    for (const tEst_MateriaPrima &m : item.materias)
        grid->Adicionar({QString::number(m.codigo), m.nome, CurrToStr2(m.qtd, 3), CurrToStr2(m.qtl, 3), CurrToStr2(m.quantidade, 3)});
    // With a quantity of 10 and a yield of 2.5, the text tells of 10 portions of 2.5 units, 25
    // items in total.
    lblTitleSaldo->setText(QStringLiteral("A produção renderá %1 quantidade(s), sendo cada porção com %2 unidade(s), no total de %3 itens.")
                               .arg(CurrToStr2(quant, 3), CurrToStr2(item.rendimento, 3), CurrToStr2(quant * item.rendimento, 3)));
    // With a yield of 1 the total equals the quantity typed, so the text would add nothing and
    // stays hidden.
    ativaTitleSaldo(item.rendimento > Currency(1));
    // From here the product, quantity and destination are fixed, so what is posted matches the
    // materials on screen.
    AcessarEnabled({boxEstoque, edtCodigo, edtQuant, btnAcessar}, false);
    if (auto *ok = Controle(QStringLiteral("btnOK"))) ok->setVisible(true);
    grid->setFocus();
    grid->SetRow(1);
}

void TFormProducaoSimplificada::ProcessarRelat()
{
    grid->setFocus();
    VerificaEdits({edtCodigo, edtQuant}, {QStringLiteral("Código"), QStringLiteral("Quantidade")});
    // The destination goes as the first letter of the list text, "L" for Loja and "D" for
    // Depósito, so renaming those items changes what is posted. The product and materials come
    // from the shared list. If the transaction raises an exception, Novo is not reached and the
    // loaded data remain for another try.
    est_EmTransacao([this] { est_ProcessaProducao(0, boxEstoque->currentText().left(1).toUpper()); });
    Novo();
}

bool TFormProducaoSimplificada::FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores)
{
    if (tecla == Qt::Key_F7 && modificadores == Qt::NoModifier) {
        // The OK button is visible just while materials are loaded, so its visibility decides
        // whether F7 processes. Otherwise the key goes to the base class, as does F7 with a
        // modifier.
        if (auto *ok = Controle(QStringLiteral("btnOK")); ok && ok->isVisible()) {
            ExecutaProtegido([this] { btnOkClick(); });
            return true;
        }
    }
    return TFormConfRelat2::FormKeyDown(tecla, modificadores);
}

// Closing with materials loaded discards them and goes back to the entry fields; the form closes
// on the next attempt.
bool TFormProducaoSimplificada::FormCloseQuery()
{
    if (!Carregada()) return true;
    Novo();
    return false;
}
