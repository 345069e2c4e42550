#include "finance/management/UnitGr_RecibosCon.h"

#include "finance/management/ControlesGr.h"
#include "finance/management/UnitGr_RecibosReg.h"
#include "finance/management/razao/Recibos.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/lookup/Browser.h"
#include "frame/lookup/TextosCampos.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace gerencial;

TFormGr_RecibosCon::TFormGr_RecibosCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormGr_RecibosCon"));
    setWindowTitle(QStringLiteral("Recibos"));
    SetExibeF5(true);
    SetExibeF6(true);
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    edtDt1 = new TEditDate(p);
    edtDt1->setObjectName(QStringLiteral("edtDt1"));
    edtDt2 = new TEditDate(p);
    edtDt2->setObjectName(QStringLiteral("edtDt2"));
    boxOp = new QComboBox(p);
    boxOp->setObjectName(QStringLiteral("boxOp"));
    boxOp->addItems({QStringLiteral("Pagamento"), QStringLiteral("Recebimento")});
    boxFiltro = new QComboBox(p);
    boxFiltro->setObjectName(QStringLiteral("boxFiltro"));
    boxFiltro->addItems({QStringLiteral("Nenhum"), QStringLiteral("Pessoa")});
    lblFiltro = NovoRotulo(p, "lblFiltro", QStringLiteral("Código:"));
    edtFiltro = EditDigitos(p, "edtFiltro", 6);
    lblFiltroNome = NovoRotulo(p, "lblFiltroNome");
    btnPesquisar = NovoBotaoProtegido(p, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    g->addWidget(new QLabel(QStringLiteral("Data Inicial/Final:"), p), 0, 0);
    g->addWidget(edtDt1, 0, 1);
    g->addWidget(edtDt2, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Operação:"), p), 0, 3);
    g->addWidget(boxOp, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Filtro:"), p), 0, 5);
    g->addWidget(boxFiltro, 0, 6);
    g->addWidget(lblFiltro, 1, 0);
    g->addWidget(edtFiltro, 1, 1);
    g->addWidget(lblFiltroNome, 1, 2, 1, 4);
    g->addWidget(btnPesquisar, 1, 6);
    g->setColumnStretch(7, 1);
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroChange(); });
    AoSair(edtFiltro, [this] { edtFiltroExit(); });
    connect(Controle<QPushButton>("btnF5"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF5Click(); }); });
    connect(Controle<QPushButton>("btnF6"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    QLayout *nav = Controle("toolBar_Nav")->layout();
    btnEmitir = NovoBotaoProtegido(this, "btnEmitir", QStringLiteral("Emitir"), [this] { btnEmitirClick(); });
    btnEmitir->setToolTip(QStringLiteral("Emissão do recibo selecionado."));
    btnCancelar = NovoBotaoProtegido(this, "btnCancelar", QStringLiteral("Cancelar"), [this] { btnCancelarClick(); });
    btnCancelar->setToolTip(QStringLiteral("Cancelar"));
    nav->addWidget(btnEmitir);
    nav->addWidget(btnCancelar);
    SetCamposTotais(QStringLiteral("VALOR"));
    SetCamposOcultos(QStringLiteral("Usuario;dtstatus"));
    boxFiltroChange();
}

void TFormGr_RecibosCon::boxFiltroChange()
{
    const bool pessoa = boxFiltro->currentIndex() == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{lblFiltro, edtFiltro, lblFiltroNome}) w->setVisible(pessoa);
    edtFiltro->clear();
    lblFiltroNome->clear();
}

void TFormGr_RecibosCon::edtFiltroExit()
{
    if (edtFiltro->text().trimmed().isEmpty()) {
        lblFiltroNome->clear();
        return;
    }
    SQL_Browser(*Dados().Modelo(QStringLiteral("tPessoa")), edtFiltro->text(), QStringLiteral("CODIGO;NOME"),
                {edtFiltro, lblFiltroNome});
}

void TFormGr_RecibosCon::btnPesquisarClick()
{
    const bool pessoa = boxFiltro->currentIndex() == 1;
    QList<QWidget *> campos{edtDt1, edtDt2};
    QStringList rotulos{QStringLiteral("Data Inicial"), QStringLiteral("Data Final")};
    if (pessoa) {
        campos << edtFiltro;
        rotulos << QStringLiteral("Código");
    }
    VerificaEdits(campos, rotulos);
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    QString titulo = QStringLiteral("Recibos Emitidos entre ") + edtDt1->Texto() + QStringLiteral(" e ") + edtDt2->Texto() +
                     QStringLiteral(" p/ Operação de ") + boxOp->currentText() + QStringLiteral("\nFiltro: ") +
                     boxFiltro->currentText();
    if (pessoa) titulo += QStringLiteral(" - ") + edtFiltro->text().trimmed() + QStringLiteral(" :: ") + lblFiltroNome->text().trimmed();
    SetTituloRelatorio(titulo);
    ParametrosSql ps;
    const QString sql = SqlConsultaRecibos(edtDt1->Data(), edtDt2->Data(), boxOp->currentText().left(1),
                                           pessoa ? StrToInt2(edtFiltro->text()) : 0, SessaoAtual().codFilial, ps);
    ConsultaSQL(sql, true, ps);
}

void TFormGr_RecibosCon::tQryAfterOpen()
{
    SQL_CopiaCampos(*Dados().Modelo(QStringLiteral("tRecibos")), tQry);
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"codigo", "Número"}, {"data", "Data"}, {"posicao", "Posição"}, {"valor", "Valor"},
                        {"Usuario", "Usuário"}, {"dtstatus", "Dt.Status"}});
    FormataCampos(tQry, {"valor"}, QStringLiteral("#,##0.00"));
    FormataCampos(tQry, {"data"}, QStringLiteral("dd/MM/yyyy"));
    if (TField *f = tQry.FindField(QStringLiteral("posicao")))
        f->SetOnGetText(TextoPosicao());
}

int TFormGr_RecibosCon::selecionado() const
{
    if (!EmResultado() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    return tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
}

void TFormGr_RecibosCon::btnF5Click() { AbrirForm<TFormGr_RecibosReg>(0); }

void TFormGr_RecibosCon::btnF6Click()
{
    AbrirForm<TFormGr_RecibosReg>(selecionado());
    refreshInterno();
}

void TFormGr_RecibosCon::btnEmitirClick() { TFormGr_RecibosReg::emiteReciboRec(selecionado()); }

void TFormGr_RecibosCon::btnCancelarClick()
{
    const int numero = selecionado();
    if (tQry.FieldByName(QStringLiteral("posicao")).AsString().trimmed() != u"F")
        Aviso(QStringLiteral("Disponível somente para recibos Fechados."));
    if (!pergunta(QStringLiteral("Confirma cancelamento?"))) return;
    CancelaRecibo(numero, SessaoAtual().codUsuario);
    refreshInterno();
}
