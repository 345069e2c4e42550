#include "finance/UnitFinancBordero.h"

#include "finance/management/ControlesGr.h"
#include "finance/rotinas/ManutencaoFinanc.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"
#include "frame/session/Util.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using gerencial::AoSair;
using gerencial::EditDigitos;

namespace {

enum ColunaBordero { cDocto, cParc, cEmissao, cVencto, cFornecedor, cValor, cCodigo };

// The grid line of the payable on the query's current row.
QStringList linhaBordero(TQuery &q)
{
    return {q.FieldByName(QStringLiteral("docto")).AsString().trimmed(),
            q.FieldByName(QStringLiteral("parcela")).AsString().trimmed(),
            q.FieldByName(QStringLiteral("emissao")).AsDate().toString(QStringLiteral("dd/MM/yyyy")),
            q.FieldByName(QStringLiteral("vencto")).AsDate().toString(QStringLiteral("dd/MM/yyyy")),
            q.FieldByName(QStringLiteral("fornecedor")).AsString().trimmed(),
            tUtil::FormataMilhar(2, q.FieldByName(QStringLiteral("valor")).AsCurrency()),
            QString::number(q.FieldByName(QStringLiteral("codigo")).AsInteger())};
}

}  // namespace

// ---- entry ----

TFormFinancBorderoLancto::TFormFinancBorderoLancto(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormFinancBorderoLancto"));
    setWindowTitle(QStringLiteral("Borderô de Pagamento"));
    SetAfterNovo(true);
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    boxOpData = NovaLista(p, "boxOpData", {QStringLiteral("Emissão"), QStringLiteral("Vencimento")});
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    boxFiltro1 = NovaLista(p, "boxFiltro1", {QStringLiteral("Nenhum"), QStringLiteral("Fornecedor"), QStringLiteral("Portador")});
    lblFiltro = new QLabel(p);
    edtCodigo = EditDigitos(p, "edtCodigo", 6);
    lblNomeFiltro = new QLabel(p);
    lblNomeFiltro->setMinimumWidth(200);
    btnProcessar = NovoBotaoProtegido(p, "btnProcessar", QStringLiteral("Processar"), [this] { btnProcessarClick(); });
    edtObs = NovoEdit(p, "edtObs", 60);
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Opção:"), {boxOpData}}, {QStringLiteral("Data Inicial/Final:"), {edtDt1, edtDt2}}});
    LinhaDeGrade(g, p, 1, {{QStringLiteral("Filtro:"), {boxFiltro1, lblFiltro, edtCodigo, lblNomeFiltro}}, {{}, {btnProcessar}}});
    g->addWidget(new QLabel(QStringLiteral("Observação"), p), 2, 0);
    g->addWidget(edtObs, 2, 1, 1, 5);
    grid()->SetColunas({QStringLiteral("Documento"), QStringLiteral("Parc."), QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
                        QStringLiteral("Fornecedor"), QStringLiteral("Valor"), QStringLiteral("Código")});
    grid()->setColumnHidden(cCodigo, true);
    connect(boxFiltro1, &QComboBox::currentIndexChanged, this, [this] { boxFiltro1Change(); });
    AoSair(edtCodigo, [this] {
        lblNomeFiltro->setText(NomeCadastroFinanc(boxFiltro1->currentIndex() == 2 ? QStringLiteral("portador") : QStringLiteral("cliente"),
                                                  edtCodigo->text().toInt()));
    });
}

void TFormFinancBorderoLancto::FormShow()
{
    TFormRegLancto::FormShow();
    if (Tag() == 0) return;
    TQuery q;
    LeBordero(Tag(), &q);
    grid()->Limpar();
    for (q.First(); !q.Eof(); q.Next())
        grid()->Adicionar(linhaBordero(q));
    edtObs->setText(ObsBordero(Tag()));
    setWindowTitle(QStringLiteral("Borderô de Pagamento nº ") + QString::number(Tag()));
}

void TFormFinancBorderoLancto::ProcAfterNovo()
{
    boxFiltro1->setCurrentIndex(0);
    boxFiltro1Change();
    edtObs->clear();
    boxOpData->setFocus();
}

void TFormFinancBorderoLancto::boxFiltro1Change()
{
    const int i = boxFiltro1->currentIndex();
    edtCodigo->clear();
    lblNomeFiltro->clear();
    lblFiltro->setText(boxFiltro1->currentText() + QStringLiteral(":"));
    for (QWidget *w : {static_cast<QWidget *>(lblFiltro), static_cast<QWidget *>(edtCodigo), static_cast<QWidget *>(lblNomeFiltro)})
        w->setVisible(i != 0);
}

void TFormFinancBorderoLancto::btnProcessarClick()
{
    VerificaEdits({edtDt1, edtDt2, edtCodigo}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Código")});
    tFiltroBordero f;
    f.porVencto = boxOpData->currentIndex() == 1;
    f.dt1 = edtDt1->Data();
    f.dt2 = edtDt2->Data();
    f.filtro = boxFiltro1->currentIndex();
    f.codigo = edtCodigo->text().toInt();
    TQuery q;
    PesquisaPagarBordero(f, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    for (q.First(); !q.Eof(); q.Next()) {
        const QString cod = QString::number(q.FieldByName(QStringLiteral("codigo")).AsInteger());
        if (grid()->Locate(cCodigo, cod)) continue;
        grid()->Adicionar(linhaBordero(q));
    }
    grid()->SetRow(1);
}

void TFormFinancBorderoLancto::processaF7()
{
    QList<int> codigos;
    for (int l = 1; l < grid()->RowCount(); ++l) {
        const int c = grid()->Cells(cCodigo, l).toInt();
        if (c > 0) codigos << c;
    }
    ultimo_ = GravaBordero(Tag(), codigos, edtObs->text());
    if (Tag() != 0) close();
}

// ---- consult ----

TFormFinancBorderoConsulta::TFormFinancBorderoConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormFinancBorderoConsulta"));
    setWindowTitle(QStringLiteral("Borderô de Pagamento"));
    SetExibeF5(true);
    SetExibeF6(true);
    SetTituloRelatorio(QStringLiteral("Borderô de Pagamento"));
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    btnPesquisar = NovoBotaoProtegido(p, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    g->setColumnStretch(LinhaDeGrade(g, p, 0, {{QStringLiteral("Data Inicial/Final:"), {edtDt1, edtDt2}},
                                               {{}, {btnPesquisar}}}), 1);
    connect(Controle<QPushButton>("btnF5"), &QPushButton::clicked, this,
            [this] { ExecutaProtegido([] { AbrirForm<TFormFinancBorderoLancto>(0); }); });
    connect(Controle<QPushButton>("btnF6"), &QPushButton::clicked, this, [this] {
        ExecutaProtegido([this] {
            const int n = CodigoDaLinha();
            if (n == 0) Aviso(QStringLiteral("Registro não encontrado."));
            AbrirForm<TFormFinancBorderoLancto>(n);
            refreshInterno(true);
        });
    });
    QLayout *nav = Controle("toolBar_Nav")->layout();
    btnEmitir = NovoBotaoProtegido(this, "btnEmitir", QStringLiteral("Emitir"), [this] { btnEmitirClick(); });
    btnEmitir->setToolTip(QStringLiteral("Emissão do borderô selecionado."));
    btnPagar = NovoBotaoProtegido(this, "btnPagar", QStringLiteral("Pagar"), [this] { btnPagarClick(); });
    btnPagar->setToolTip(QStringLiteral("Confirmar pagamento do borderô selecionado."));
    nav->addWidget(btnEmitir);
    nav->addWidget(btnPagar);
}

void TFormFinancBorderoConsulta::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    QList<QPair<QString, QVariant>> p;
    const QString sql = SqlConsultaBorderos(edtDt1->Data(), edtDt2->Data(), p);
    ConsultaSQL(sql, true, p);
}

void TFormFinancBorderoConsulta::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"codigo", "Número"}, {"data", "Data"}, {"aberto", "Aberto"}, {"pago", "Quitado"}, {"total", "Total"}});
    FormataCampos(tQry, {"data"}, QStringLiteral("dd/MM/yyyy hh:mm"));
    FormataCampos(tQry, {"aberto", "pago", "total"}, QStringLiteral("###,###,##0.00"));
    dbGrid()->Recarrega();
}

void TFormFinancBorderoConsulta::btnEmitirClick()
{
    const int n = CodigoDaLinha();
    if (n == 0) Aviso(QStringLiteral("Registro não encontrado."));
    TQuery q;
    ImpressaoBordero(n, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    SQL_Totaliza(TituloBordero(n), q, QStringLiteral("VALOR;VALORAB"), QString(), QStringLiteral("BORDDT"));
}

void TFormFinancBorderoConsulta::btnPagarClick()
{
    const int n = CodigoDaLinha();
    if (n == 0) Aviso(QStringLiteral("Registro não encontrado."));
    if (tQry.FieldByName(QStringLiteral("aberto")).AsCurrency().isZero())
        Aviso(QStringLiteral("Não foi encontrado ocorrência de documento em Aberto no borderô."));
    if (!pergunta(QStringLiteral("Confirma quitação dos documentos do borderô?\nObs.: Não é possível reverter a operação.")))
        return;
    MsgStatus(QStringLiteral("Aguarde..."));
    struct Fim {
        TFormFinancBorderoConsulta *f;
        ~Fim()
        {
            MsgStatus();
            ExecutaProtegido([this] { f->refreshInterno(true); });
        }
    } fim{this};
    PagaBordero(n, SessaoAtual().codUsuario, SessaoAtual().codFilial);
    Alo(QStringLiteral("Concluído."));
}
