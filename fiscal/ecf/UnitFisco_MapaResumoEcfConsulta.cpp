#include "fiscal/ecf/UnitFisco_MapaResumoEcfConsulta.h"

#include "fiscal/ecf/UnitFisco_MapaResumoEcf.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QPushButton *botaoBarra(TFormConsultaModulos *f, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QPushButton(texto, f);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    if (QWidget *barra = f->Controle(QStringLiteral("toolBar_Nav")); barra && barra->layout()) barra->layout()->addWidget(b);
    return b;
}

} // namespace

TFormFisco_MapaResumoEcfConsulta::TFormFisco_MapaResumoEcfConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormFisco_MapaResumoEcfConsulta"));
    setWindowTitle(QStringLiteral("Mapas Resumo"));
    SetAutoAjuste(true);
    SetExibeF5(true);
    SetExibeF6(true);
    auto *lay = new QHBoxLayout(pnlTop());
    NovoPeriodo(pnlTop(), edtDt1, "edtDt1", edtDt2, "edtDt2");
    boxOp = NovaLista(pnlTop(), "boxOp", {QStringLiteral("Nenhum"), QStringLiteral("ECF"), QStringLiteral("COO")});
    lblFiltro = NovoRotulo(pnlTop(), "lblFiltro");
    edtFiltro = NovoEditDigitos(pnlTop(), "edtFiltro", 6);
    lblFiltroNome = NovoRotulo(pnlTop(), "lblFiltroNome");
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pnlTop());
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    CelulasEmLinha(lay, pnlTop(), {{QStringLiteral("Data Inicial/Final:"), {edtDt1, edtDt2}},
                                   {QStringLiteral("Filtro:"), {boxOp, lblFiltro, edtFiltro, lblFiltroNome}},
                                   {{}, {btnPesquisar}}});
    lay->addStretch();
    btnCancelar = botaoBarra(this, "btnCancelar", QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    btnImprimir = botaoBarra(this, "btnImprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprime a consulta efetuada."));
    btnAnalitico = botaoBarra(this, "btnAnalitico", QStringLiteral("Analítico"), QStringLiteral("Analítico dos registros em consulta."));
    if (auto *f6 = Controle<QPushButton>(QStringLiteral("btnF6"))) f6->setText(QStringLiteral("F6 - Visualizar"));
    const QList<QPair<QPushButton *, std::function<void()>>> acoes{
        {btnPesquisar, [this] { btnPesquisarClick(); }},
        {btnCancelar, [this] { btnCancelarClick(); }},
        {btnImprimir, [this] { btnPrintClickMapas(); }},
        {btnAnalitico, [this] { btnAnaliticoClick(); }},
        {Controle<QPushButton>(QStringLiteral("btnF5")), [this] { btnF5Click(); }},
        {Controle<QPushButton>(QStringLiteral("btnF6")), [this] { btnF6Click(); }}};
    for (const auto &[b, f] : acoes)
        if (b) connect(b, &QPushButton::clicked, this, [f] { ExecutaProtegido(f); });
    connect(boxOp, &QComboBox::activated, this, [this] { boxOpClick(); });
    connect(edtFiltro, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtFiltroExit(); }); });
    dbGrid()->SetCorCelula([](const TDataSet &ds, int, const TField &) {
        const TField *p = ds.FindField(QStringLiteral("posicao"));
        const QString v = p ? p->AsString().trimmed() : QString();
        if (v == QLatin1String("C")) return QColor(Qt::red);
        if (v == QLatin1String("A")) return QColor(Qt::blue);
        return QColor();
    });
    boxOpClick();
}

void TFormFisco_MapaResumoEcfConsulta::FormShow()
{
    TFormConsultaModulos::FormShow();
    // the consult's own print is replaced by the list print with its title
    if (auto *p = Controle<QWidget>(QStringLiteral("btnPrint"))) p->hide();
    btnImprimir->setVisible(ChecaAcesso(QStringLiteral("nPrintPermMapasResumo"), false));
    btnAnalitico->setVisible(ChecaAcesso(QStringLiteral("nPrintPermMapasResumoAnalitico"), false));
    boxOp->setCurrentIndex(0);
    boxOpClick();
}

void TFormFisco_MapaResumoEcfConsulta::boxOpClick()
{
    edtFiltro->clear();
    lblFiltroNome->clear();
    const bool mostra = boxOp->currentIndex() > 0;
    lblFiltro->setText(boxOp->currentText() + u':');
    lblFiltro->setVisible(mostra);
    edtFiltro->setVisible(mostra);
    lblFiltroNome->setVisible(boxOp->currentIndex() == 1);
}

void TFormFisco_MapaResumoEcfConsulta::edtFiltroExit()
{
    if (boxOp->currentIndex() != 1 || edtFiltro->text().trimmed().isEmpty()) return;
    if (TTabela *m = Dados().Modelo(QStringLiteral("tFc_ECF")))
        SQL_Browser(*m, edtFiltro->text(), QStringLiteral("CODIGO;SERIAL"), {edtFiltro, lblFiltroNome});
}

tFiltroMapas TFormFisco_MapaResumoEcfConsulta::Filtro() const
{
    tFiltroMapas f;
    f.inicio = edtDt1->Data();
    f.fim = edtDt2->Data();
    f.filtro = boxOp->currentIndex();
    f.valor = edtFiltro->text().trimmed().toLongLong();
    return f;
}

void TFormFisco_MapaResumoEcfConsulta::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    if (boxOp->currentIndex() > 0) VerificaEdits({edtFiltro}, {boxOp->currentText()});
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    const tFiltroMapas f = Filtro();
    SetCamposOcultos(QStringLiteral("CODECF;CODFIL;NOMEFIL"));
    QList<QPair<QString, QVariant>> p;
    for (const auto &[n, v] : ParametrosMapas(f)) p << qMakePair(n, v);
    ConsultaSQL(SqlConsultaMapas(f), true, p);
}

void TFormFisco_MapaResumoEcfConsulta::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    const QList<QPair<const char *, const char *>> rotulos{
        {"codigo", "Código"},        {"ncaixa", "PDV"},          {"serial", "Nº Série"},   {"numero", "Redução"},
        {"ecfdtmovto", "Dt.Movto."}, {"dtemissao", "Emissão"},   {"cont1", "Inicial"},      {"cont2", "Final"},
        {"ecfcrz", "CRZ"},           {"vndbruta", "Venda Bruta"}, {"gt", "Grande Total"},   {"posicao", "Posição"},
        {"dtstatus", "Dt.Status"},   {"codecf", "ECF"},          {"codfil", "Cód.Filial"},  {"nomefil", "Filial"},
        {"usuario", "Usuário"}};
    for (const auto &[campo, rotulo] : rotulos)
        if (TField *f = tQry.FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(rotulo));
    for (const char *c : {"codecf", "codfil", "nomefil"})
        if (TField *f = tQry.FindField(QString::fromLatin1(c))) f->SetVisible(false);
    for (const char *c : {"vndbruta", "gt"})
        if (TField *f = tQry.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    for (const char *c : {"ecfdtmovto", "dtemissao"})
        if (TField *f = tQry.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dbGrid()->Recarrega();
}

void TFormFisco_MapaResumoEcfConsulta::btnF5Click()
{
    AbrirForm<TFormFisco_MapaResumoEcf>(0);
    if (EmResultado()) refreshInterno();
}

void TFormFisco_MapaResumoEcfConsulta::btnF6Click()
{
    if (!EmResultado() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    AbrirForm<TFormFisco_MapaResumoEcf>(tQry.FieldByName(QStringLiteral("codigo")).AsInteger());
    refreshInterno();
}

void TFormFisco_MapaResumoEcfConsulta::btnCancelarClick()
{
    if (!EmResultado() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    if (!TFormPadrao::pergunta(QStringLiteral("Confirma exclusão do registro?"))) return;
    const int codigo = tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde..."));
    CancelaMapaResumo(codigo);
    refreshInterno();
}

void TFormFisco_MapaResumoEcfConsulta::btnPrintClickMapas()
{
    if (!EmResultado() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    QString titulo = QStringLiteral("Mapas Resumo entre ") + edtDt1->Texto() + QStringLiteral(" a ") + edtDt2->Texto() +
                     QStringLiteral("\n\rFiltro: ") + boxOp->currentText();
    if (boxOp->currentIndex() > 0) titulo += QStringLiteral(" - ") + edtFiltro->text().trimmed();
    SetTituloRelatorio(titulo);
    btnPrintClick();
}

void TFormFisco_MapaResumoEcfConsulta::btnAnaliticoClick()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde..."));
    const tFiltroMapas f = Filtro();
    ParametrosSql p;
    for (const auto &[n, v] : ParametrosMapas(f)) p << ParametroSql(n, v);
    TQuery totais;
    SQL_Consulta(SqlTotaisMapas(f), p, &totais);
    TQuery &q = Dados().tQry1;
    if (SQL_Consulta(SqlAnaliticoMapas(f), p, &q) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
    const QString titulo = QStringLiteral("Mapa Resumo de Equipamento entre ") + edtDt1->Texto() + QStringLiteral(" a ") + edtDt2->Texto() +
                           QStringLiteral(" | Filtro: ") + boxOp->currentText() + QStringLiteral("  ") + edtFiltro->text().trimmed();
    TFormRelatContabilMapaResumo r(titulo, totais);
    r.SetDataSet(q);
    r.Visualizar();
}

// ---------------------------------------------------------------- analytic report

TFormRelatContabilMapaResumo::TFormRelatContabilMapaResumo(const QString &titulo, const TDataSet &totais)
{
    SetTitulo(titulo);
    const QString dinheiro = QStringLiteral("#,###,##0.00");
    struct Coluna
    {
        const char *campo, *titulo;
        double x, w;
        bool numero;
    };
    const Coluna colunas[] = {{"dtemissao", "Data", 0, 17, false},     {"ncaixa", "PDV", 18, 8, false},
                              {"numero", "Redução", 27, 12, false},     {"cont1", "Inicial", 40, 11, false},
                              {"cont2", "Final", 52, 11, false},        {"gt", "Grande Total", 64, 24, true},
                              {"vndbruta", "Venda Bruta", 89, 20, true}, {"cancelamentos", "Canc.", 110, 15, true},
                              {"descontos", "Desc.", 126, 15, true},    {"vcontabil", "Vlr.Contábil", 142, 20, true},
                              {"serial", "Nº Série", 163, 30, false}};
    for (const Coluna &c : colunas) {
        TControleRelat &t = Adiciona(bndCabecalho, QStringLiteral("lbl") + QString::fromLatin1(c.campo), TipoControleRelat::Rotulo,
                                     QString::fromUtf8(c.titulo), QRectF(c.x, 0.5, c.w, 4));
        t.fonte = RelFontePadrao(8, true);
        if (c.numero) t.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    bndCabecalho.Height = 5;

    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("numero"));
    for (const Coluna &c : colunas) {
        TControleRelat &d = Adiciona(g.cabecalho, QStringLiteral("edt") + QString::fromLatin1(c.campo), TipoControleRelat::Campo,
                                     QString::fromLatin1(c.campo), QRectF(c.x, 0.5, c.w, 4));
        d.fonte = RelFontePadrao(8, true);
        if (c.numero) {
            d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            d.mascara = dinheiro;
        }
    }
    const struct
    {
        const char *campo, *titulo;
        double x;
    } impostos[] = {{"basecalc", "Base de Cálculo", 40}, {"aliq", "Alíquota", 70}, {"tributado", "Imposto", 95},
                    {"isento", "Isentos", 125}, {"outros", "Outros", 155}};
    for (const auto &c : impostos) {
        TControleRelat &t = Adiciona(g.cabecalho, QStringLiteral("lblSub") + QString::fromLatin1(c.campo), TipoControleRelat::Rotulo,
                                     QString::fromUtf8(c.titulo), QRectF(c.x, 5, 28, 4));
        t.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        t.fonte = RelFontePadrao(7, true);
        if (QString::fromLatin1(c.campo) == QLatin1String("aliq")) {
            TControleRelat &a = Adiciona(bndDetalhe, QStringLiteral("edtaliq"), TipoControleRelat::Calculado, QString(), QRectF(c.x, 0.5, 28, 4));
            a.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            a.calculo = [](const RelContexto &ctx) {
                return CurrToStr2(Currency::fromVariant(ctx.valor(QStringLiteral("aliq"))), 2) + u'%';
            };
            continue;
        }
        TControleRelat &d = Adiciona(bndDetalhe, QStringLiteral("edt") + QString::fromLatin1(c.campo), TipoControleRelat::Campo,
                                     QString::fromLatin1(c.campo), QRectF(c.x, 0.5, 28, 4));
        d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        d.mascara = dinheiro;
        TControleRelat &s = Adiciona(g.rodape, QStringLiteral("sum") + QString::fromLatin1(c.campo), TipoControleRelat::Expressao,
                                     QStringLiteral("SUM(") + QString::fromLatin1(c.campo) + u')', QRectF(c.x, 0.5, 28, 4));
        s.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        s.mascara = dinheiro;
        s.fonte = RelFontePadrao(8, true);
        TControleRelat &t2 = Adiciona(bndSumario, QStringLiteral("tot") + QString::fromLatin1(c.campo), TipoControleRelat::Expressao,
                                      QStringLiteral("SUM(") + QString::fromLatin1(c.campo) + u')', QRectF(c.x, 10, 28, 4));
        t2.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        t2.mascara = dinheiro;
        t2.fonte = RelFontePadrao(8, true);
    }
    g.cabecalho.Height = 10;
    g.rodape.Height = 6;
    bndDetalhe.Height = 5;

    // the period's totals
    const struct
    {
        const char *campo, *titulo;
        double x;
    } totaisCampos[] = {{"gt", "Grande Total", 0}, {"vndbruta", "Venda Bruta", 40}, {"vcontabil", "Vlr.Contábil", 80},
                        {"descontos", "Desc.", 120}, {"cancelamentos", "Canc.", 160}};
    for (const auto &c : totaisCampos) {
        const QString v = totais.IsEmpty() ? QStringLiteral("0,00")
                                           : FormataNumeroMascara(dinheiro, totais.FieldByName(QString::fromLatin1(c.campo)).AsCurrency().toDouble());
        TControleRelat &t = Adiciona(bndSumario, QStringLiteral("lblTot") + QString::fromLatin1(c.campo), TipoControleRelat::Rotulo,
                                     QString::fromUtf8(c.titulo) + QStringLiteral(": ") + v, QRectF(c.x, 0.5, 38, 4));
        t.fonte = RelFontePadrao(8, true);
    }
    bndSumario.Height = 15;
}
