#include "sales/analises/UnitVndItensVendidos.h"

#include "frame/controls/Edits.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace {

QLineEdit *Hora(QWidget *p, const char *nome)
{
    auto *e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("99:99"));
    e->setMaximumWidth(60);
    return e;
}

QDoubleSpinBox *Faixa(QWidget *p, const char *nome)
{
    auto *e = new QDoubleSpinBox(p);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDecimals(3);
    e->setRange(0, 999999);
    return e;
}

// A time box read as typed; an empty box gives `padrao`.
QTime LeHora(const QLineEdit *e, QTime padrao)
{
    QString t = e->text();
    if (t.remove(QLatin1Char(':')).trimmed().isEmpty()) return padrao;
    QString s = e->displayText();
    s.replace(QLatin1Char(' '), QLatin1Char('0'));
    const QTime h = QTime::fromString(s, QStringLiteral("HH:mm"));
    if (!h.isValid())
        Aviso(QStringLiteral("Hora informada está inválida: \"%1\".\nVerifique e tente novamente.").arg(e->displayText()));
    return h;
}

} // namespace

TFormVndItensVendidos::TFormVndItensVendidos(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormVndItensVendidos"));
    setWindowTitle(QStringLiteral("Itens Vendidos"));
    tQry.CampoChave = QStringLiteral("codprod");
    SetTituloRelatorio(QStringLiteral("Itens Vendidos"));
    SetCamposTotais(QStringLiteral("qtv;vnd;custo;LucroB"));
    for (const char *o : {"Vendedor", "Fornecedor", "Fabricante", "Representante", "Mrg.Lucro", "Mrg.Venda"})
        filtro_.adicionaOpcao(QString::fromUtf8(o));

    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    g->addWidget(new QLabel(QStringLiteral("Data Inicial:"), p), 0, 0);
    edtD1 = new TEditDate(p);
    edtD1->setObjectName(QStringLiteral("edtD1"));
    g->addWidget(edtD1, 0, 1);
    edtH1 = Hora(p, "edtH1");
    g->addWidget(edtH1, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Data Final:"), p), 0, 3);
    edtD2 = new TEditDate(p);
    edtD2->setObjectName(QStringLiteral("edtD2"));
    g->addWidget(edtD2, 0, 4);
    edtH2 = Hora(p, "edtH2");
    g->addWidget(edtH2, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Qt. Mínima:"), p), 0, 6);
    edtQuant = Faixa(p, "edtQuant");
    g->addWidget(edtQuant, 0, 7);

    g->addWidget(new QLabel(QStringLiteral("Filtro:"), p), 1, 0);
    boxOp = new QComboBox(p);
    boxOp->setObjectName(QStringLiteral("boxOp"));
    boxOp->addItems(filtro_.opcoes());
    g->addWidget(boxOp, 1, 1);
    lblCod = new QLabel(p);
    lblCod->setObjectName(QStringLiteral("lblCod"));
    g->addWidget(lblCod, 1, 2);
    edtCod = new QLineEdit(p);
    edtCod->setObjectName(QStringLiteral("edtCod"));
    edtCod->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtCod));
    g->addWidget(edtCod, 1, 3);
    edtDescricao = new QLineEdit(p);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    g->addWidget(edtDescricao, 1, 3);
    edtNCaixa = new QLineEdit(p);
    edtNCaixa->setObjectName(QStringLiteral("edtNCaixa"));
    edtNCaixa->setMaxLength(40);
    edtNCaixa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtNCaixa));
    g->addWidget(edtNCaixa, 1, 3);
    boxModelo = new QComboBox(p);
    boxModelo->setObjectName(QStringLiteral("boxModelo"));
    boxModelo->addItems({QStringLiteral("55"), QStringLiteral("65")});
    g->addWidget(boxModelo, 1, 3);
    edtValor1 = Faixa(p, "edtValor1");
    edtValor2 = Faixa(p, "edtValor2");
    g->addWidget(edtValor1, 1, 4);
    g->addWidget(edtValor2, 1, 5);
    auto *inc = new QPushButton(QStringLiteral("Incluir"), p);
    inc->setObjectName(QStringLiteral("btnIncFiltro"));
    auto *del = new QPushButton(QStringLiteral("Apagar"), p);
    del->setObjectName(QStringLiteral("btnDelFiltro"));
    auto *limpa = new QPushButton(QStringLiteral("Limpar"), p);
    limpa->setObjectName(QStringLiteral("btlLimpaFiltro"));
    g->addWidget(inc, 1, 6);
    g->addWidget(del, 2, 6);
    g->addWidget(limpa, 3, 6);
    gFiltro = new QTableWidget(0, 2, p);
    gFiltro->setObjectName(QStringLiteral("gFiltro"));
    gFiltro->setHorizontalHeaderLabels({QStringLiteral("Filtro"), QStringLiteral("Descrição")});
    gFiltro->horizontalHeader()->setStretchLastSection(true);
    gFiltro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gFiltro->setSelectionBehavior(QAbstractItemView::SelectRows);
    gFiltro->setMaximumHeight(110);
    g->addWidget(gFiltro, 2, 0, 2, 6);
    auto *pesquisar = new QPushButton(QStringLiteral("Pesquisar"), p);
    pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    g->addWidget(pesquisar, 0, 8);

    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    connect(inc, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncFiltroClick(); }); });
    connect(del, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnDelFiltroClick(); }); });
    connect(limpa, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btlLimpaFiltroClick(); }); });
    connect(pesquisar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnPesquisarClick(); }); });
    edtD1->SetData(QDate::currentDate());
    edtD2->SetData(QDate::currentDate());
    boxOpClick();
}

void TFormVndItensVendidos::boxOpClick()
{
    const int pos = boxOp->currentIndex();
    const QString op = boxOp->currentText();
    const bool margem = op == QLatin1String("Mrg.Lucro") || op == QLatin1String("Mrg.Venda");
    const bool codigo = pos != FiltroNenhum && pos != FiltroDescricao && pos != FiltroNumCaixa && pos != FiltroModeloNota && !margem;
    lblCod->setText(op + QStringLiteral(":"));
    lblCod->setVisible(pos != FiltroNenhum);
    edtCod->setVisible(codigo);
    edtDescricao->setVisible(pos == FiltroDescricao);
    edtNCaixa->setVisible(pos == FiltroNumCaixa);
    boxModelo->setVisible(pos == FiltroModeloNota);
    edtValor1->setVisible(margem);
    edtValor2->setVisible(margem);
    if (auto *b = findChild<QPushButton *>(QStringLiteral("btnIncFiltro"))) b->setVisible(pos != FiltroNenhum);
    edtCod->clear();
    edtDescricao->clear();
    edtNCaixa->clear();
    edtValor1->setValue(0);
    edtValor2->setValue(0);
}

void TFormVndItensVendidos::btnIncFiltroClick()
{
    const int pos = boxOp->currentIndex();
    if (pos == FiltroNenhum) return;
    LinhaFiltroItens l;
    l.posicao = pos;
    l.valor1 = Currency::fromDouble(edtValor1->value());
    l.valor2 = Currency::fromDouble(edtValor2->value());
    if (edtCod->isVisible()) {
        l.descricao = edtCod->text().trimmed();
        if (!l.descricao.isEmpty()) {
            // the code with the register's name, where the option has one
            l.descricao += QStringLiteral(".");
            if (pos == FiltroNfCompra) l.chave = edtCod->text().trimmed();
        }
    } else if (edtNCaixa->isVisible()) {
        l.descricao = edtNCaixa->text();
    } else if (boxModelo->isVisible()) {
        l.descricao = boxModelo->currentText();
    } else {
        l.descricao = edtDescricao->text();
    }
    const QString recusa = filtro_.inclui(l);
    if (!recusa.isEmpty()) Aviso(recusa);
    edtNCaixa->clear();
    mostraFiltros();
}

void TFormVndItensVendidos::btnDelFiltroClick()
{
    const int linha = gFiltro->currentRow();
    if (filtro_.linhas().isEmpty() || linha < 0) return;
    const auto &l = filtro_.linhas().at(linha);
    if (MsgPergunta(QStringLiteral("Deseja remover o filtro declarado?\n\n    Filtro:  ") + l.filtro + QStringLiteral("\n") +
                    QStringLiteral("    Descrição:  ") + l.descricao)) {
        filtro_.remove(linha);
        mostraFiltros();
    }
    boxOp->setFocus();
}

void TFormVndItensVendidos::btlLimpaFiltroClick()
{
    if (filtro_.linhas().isEmpty()) return;
    if (MsgPergunta(QStringLiteral("Deseja limpar o(s) filtro(s) informado(s) ?"))) {
        filtro_.limpa();
        mostraFiltros();
    }
    boxOp->setFocus();
}

void TFormVndItensVendidos::mostraFiltros()
{
    gFiltro->setRowCount(int(filtro_.linhas().size()));
    int i = 0;
    for (const auto &l : filtro_.linhas()) {
        gFiltro->setItem(i, 0, new QTableWidgetItem(l.filtro));
        gFiltro->setItem(i, 1, new QTableWidgetItem(l.descricao));
        ++i;
    }
}

void TFormVndItensVendidos::btnPesquisarClick()
{
    VerificaEdits({edtD1, edtD2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    QTime h1 = LeHora(edtH1, QTime(0, 0)), h2 = LeHora(edtH2, QTime(23, 59));
    if (edtH1->text().remove(QLatin1Char(':')).trimmed().isEmpty() || edtH2->text().remove(QLatin1Char(':')).trimmed().isEmpty()) {
        h1 = QTime(0, 0);
        h2 = QTime(23, 59);
    }
    ParametrosItensVendidos par;
    par.inicio = QDateTime(edtD1->Data(), h1);
    par.fim = QDateTime(edtD2->Data(), h2);
    const QString recusa = ValidaPeriodoItensVendidos(par.inicio, par.fim);
    if (!recusa.isEmpty()) Aviso(recusa);
    par.qtMinima = Currency::fromDouble(edtQuant->value());
    par.filtro = &filtro_;
    pesquisa_ = PesquisaItensVendidos(par);
    ConsultaSQL(pesquisa_.resultado.texto, true, pesquisa_.resultado.params);
}

void TFormVndItensVendidos::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    static const QList<QPair<const char *, const char *>> titulos = {
        {"codprod", "Código"},          {"codigoFab1", "Cód.Fabricante-1"}, {"codigoFab2", "Cód.Fabricante-2"},
        {"codigoFab3", "Cód.Fabricante-3"}, {"codbar", "Cód.Barras"},   {"CodGrupo", "Cód.Grupo"},
        {"CodSubgrupo", "Cód.Subgrupo"}, {"qtv", "Qt.Vendido"},         {"MedQtvDiario", "Média Diária"},
        {"MedQtv30Dias", "Qt.Venda Prox.30 Dias"}, {"PesoBTot", "Peso Bruto Tot."}, {"PesoLTot", "Peso Líq. Tot."},
        {"vnd", "Valor"},               {"vlMedio", "Vl.Médio"},        {"LucroB", "Diferença"},
        {"QUANT", "Em Estoque"},        {"vndAtu", "Preço Atual"},      {"custoAtu", "Custo Atual"},
        {"CODFORNEC", "Cód.Fornecedor"}, {"FORNEC", "Fornecedor"},       {"CODFABRIC", "Cód.Fabricante"},
        {"FABRIC", "Fabricante"},       {"LucroC", "Mrg.Custo"},        {"LucroV", "Mrg.Venda"},
        {"DoctoCompra", "Doc.Últ.Compra"}, {"EmissaoCompra", "Emissão Últ.Compra"},
        {"dtEntradaCompra", "Entrada Últ.Compra"}, {"NomeFornec", "Fornecedor Compra"}, {"CustoCompra", "Valor Últ.Compra"},
    };
    for (const auto &[campo, titulo] : titulos)
        if (TField *f = tQry.FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(titulo));
    for (const char *c : {"FORNEC", "FABRIC", "vndAtu", "custoAtu", "DoctoCompra", "EmissaoCompra", "dtEntradaCompra",
                          "NomeFornec", "CustoCompra", "Grupo", "Subgrupo", "codbar", "CodGrupo", "CodSubgrupo", "CODFORNEC",
                          "CODFABRIC", "pesol", "PesoLTot", "pesob", "PesoBTot", "MedQtvDiario"})
        if (TField *f = tQry.FindField(QString::fromLatin1(c))) f->SetVisible(false);
    // cost and markup on cost only for those whose rights hold the entry
    if (!DireitoNegado(SessaoAtual().direitos, QStringLiteral("nOutDesabCustoProd")))
        for (const char *c : {"custo", "custoAtu", "CustoCompra", "LucroC"})
            if (TField *f = tQry.FindField(QString::fromLatin1(c))) f->SetVisible(false);
}
