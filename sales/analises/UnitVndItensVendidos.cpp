#include "sales/analises/UnitVndItensVendidos.h"

#include "sales/documento/ItensVendidosSaidas.h"
#include "sales/analises/UnitRelatGraficos.h"

#include "registers/labels/UnitEtiq_Avulso.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"

#include "frame/controls/Edits.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QMenu>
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

    // the print menu over the result
    popupOp = new QMenu(this);
    popupOp->setObjectName(QStringLiteral("popupOp"));
    auto item = [this](const char *nome, const QString &texto, std::function<void()> f) {
        QAction *a = popupOp->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [f] { ExecutaProtegido(f); });
        return a;
    };
    item("mRelatPrint", QStringLiteral("Emitir Listagem"), [this] { mRelatPrintClick(); });
    popupOp->addSeparator();
    const QMap<QString, const char *> nomes = {{QStringLiteral("GRUPO"), "mRelatAgrupGrupo"}, {QStringLiteral("FABRIC"), "mRelatAgrupFabric"},
                                               {QStringLiteral("FORNEC"), "mRelatAgrupFornec"}, {QStringLiteral("RESP"), "mRelatAgrupCliente"},
                                               {QStringLiteral("VENDOR"), "mRelatAgrupVendor"}};
    for (const AgrupamentoItens &g : AgrupamentosItens()) {
        const QString chave = g.chave;
        QAction *a = item(nomes.value(chave), g.menu, [this, chave] { RelatGroup(chave); });
        a->setVisible((chave != u"FABRIC" || tConfig::Est_InfoFabricItem()) && (chave != u"FORNEC" || tConfig::Est_InfoFornecItem()) &&
                      (chave != u"VENDOR" || tConfig::UsaVendedor()));
    }
    item("EmitirCMV1", QStringLiteral("Emitir CMV sintético"), [this] { EmitirCMV1Click(); });
    popupOp->addSeparator();
    item("mCsvItensDepo", QStringLiteral("Gerar arquivo de itens para Depósito"), [this] { mCsvItensDepoClick(); });
    item("Etiquetas1", QStringLiteral("Etiquetas"), [this] { Etiquetas1Click(); });
    if (auto *print = Controle<QPushButton>(QStringLiteral("btnPrint"))) {
        disconnect(print, &QPushButton::clicked, this, nullptr);
        connect(print, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnPrintClick(); }); });
        print->setVisible(ChecaAcesso(QStringLiteral("nPrintPermItensVendidos")));
    }
    QWidget *nav = Controle(QStringLiteral("toolBar_Nav"));
    btnGrafico = new QPushButton(QStringLiteral("Gráfico"), nav);
    btnGrafico->setObjectName(QStringLiteral("btnGrafico"));
    btnGrafico->setToolTip(QStringLiteral("Gerar gráfico de vendas por hora."));
    if (nav && nav->layout()) nav->layout()->addWidget(btnGrafico);
    connect(btnGrafico, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnGraficoClick(); }); });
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
    par_ = par;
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

// --- prints, files and the hourly chart ------------------------------------------

QString TFormVndItensVendidos::TituloRelatorio() const
{
    QString t = QStringLiteral("Itens Vendidos entre ") + par_.inicio.date().toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(" a ") + par_.fim.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (!par_.qtMinima.isZero()) t += QStringLiteral(" - Qt. Mínima em Venda: ") + fCurrStr(3, par_.qtMinima);
    for (const auto &l : filtro_.linhas())
        t += QStringLiteral("\nFiltro ") + l.filtro + QStringLiteral(" - ") + l.descricao.trimmed();
    return t;
}

void TFormVndItensVendidos::btnPrintClick()
{
    if (!tQry.Active()) return;
    SetTituloRelatorio(TituloRelatorio());
    SetCamposTotais(TotaisRelatorioItens(pesquisa_.dias));
    popupOp->popup(QCursor::pos());
}

void TFormVndItensVendidos::mRelatPrintClick()
{
    SetTituloRelatorio(TituloRelatorio());
    SetCamposTotais(TotaisRelatorioItens(pesquisa_.dias));
    SetCamposGrupos({});
    SetCamposOcultos({});
    TFormConsultaModulos::btnPrintClick();
}

void TFormVndItensVendidos::RelatGroup(const QString &chave)
{
    const AgrupamentoItens *g = AgrupamentoItensDe(chave);
    if (!g) Aviso(QStringLiteral("Parâmetro inválido em RelatGroup: '%1'").arg(chave));
    if (!tQry.Active()) return;
    int n = 0;
    const ClausulaSql conta = ContagemItensAgrupados(pesquisa_, *g);
    if (!conta.vazia()) {
        TQuery q;
        SQL_Consulta(conta.texto, conta.params, &q, 60);
        n = q.Fields(0).AsInteger();
    }
    const QString subtitulo = TituloRelatorio() + QStringLiteral("\n") + g->subtitulo +
                              (n > 0 ? QStringLiteral(" (%1)").arg(n) : QString());
    struct Fim
    {
        ~Fim()
        {
            Dados().tQry1.Close();
            MsgStatus();
        }
    } fim;
    MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
    TQuery &q = Dados().tQry1;
    q.Close();
    const ClausulaSql r = ResultadoItensAgrupado(pesquisa_, *g);
    SQL_Consulta(r.texto, r.params, &q, 60);
    for (int i = 0; i < q.FieldCount(); ++i) q.Fields(i).SetVisible(false);
    SQL_CopiaCampos(tQry, q);
    for (const auto &[campo, titulo] : {std::pair{g->codigo, g->tituloCodigo}, std::pair{g->nome, g->tituloNome}})
        if (TField *f = q.FindField(campo)) {
            f->SetVisible(true);
            f->SetDisplayLabel(titulo);
        }
    Imprime(subtitulo, q, TotaisRelatorioItens(pesquisa_.dias), g->grupos, g->codigo + QStringLiteral(";") + g->nome);
}

void TFormVndItensVendidos::EmitirCMV1Click()
{
    if (!tQry.Active()) return;
    const ClausulaSql c = CmvItensVendidos(pesquisa_);
    TQuery q;
    SQL_Consulta(c.texto, c.params, &q, 60);
    SQL_CopiaCampos(tQry, q);
    for (int i = 0; i < q.FieldCount(); ++i) q.Fields(i).SetVisible(true);
    if (TField *f = q.FindField(QStringLiteral("custo"))) f->SetDisplayLabel(QStringLiteral("CMV"));
    QString titulo = TituloRelatorio();
    if (titulo.startsWith(QStringLiteral("Itens Vendidos "))) titulo = titulo.mid(15);
    Imprime(QStringLiteral(" Relatório de CMV ") + titulo, q);
}

QString TFormVndItensVendidos::mCsvItensDepoClick(const QString &pasta)
{
    if (!tQry.Active()) return {};
    const QStringList linhas = LinhasDepositoItens(tQry);
    const QString destino = pasta.isEmpty() ? QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione o diretório")) : pasta;
    if (destino.isEmpty()) return {};
    if (!GravaDepositoItens(destino, linhas))
        Aviso(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(NomeArquivoDepositoItens()));
    return QDir(destino).filePath(NomeArquivoDepositoItens());
}

void TFormVndItensVendidos::Etiquetas1Click()
{
    if (!tQry.Active()) return;
    {
        struct Fim
        {
            ~Fim() { MsgStatus(); }
        } fim;
        MsgStatus(QStringLiteral("Aguarde..."));
        TQuery &q = Dados().tQry1;
        q.Close();
        SQL_Consulta(pesquisa_.resultado.texto, pesquisa_.resultado.params, &q, 60);
        SQL_CopiaCampos(tQry, q);
    }
    TFormEtiq_Avulso f(this);
    f.SetTag(34);
    f.SetPeriodo(par_.inicio.date(), par_.fim.date());
    f.exec();
}

std::unique_ptr<TFormRelatGraficos> TFormVndItensVendidos::GraficoHoras()
{
    auto w = std::make_unique<TFormRelatGraficos>(this);
    const ClausulaSql c = GraficoHorasItensVendidos(par_);
    SQL_Consulta(c.texto, c.params, &w->tQry, 60);
    QList<HoraVendas> linhas;
    for (w->tQry.First(); !w->tQry.Eof(); w->tQry.Next())
        linhas << HoraVendas{w->tQry.FieldByName(QStringLiteral("coluna")).AsInteger(),
                             w->tQry.FieldByName(QStringLiteral("valor")).AsCurrency(),
                             w->tQry.FieldByName(QStringLiteral("totalQuantidadeVenda")).AsInteger()};
    const ResumoHoras r = ResumeHoras(linhas);
    w->edtTotalVendas->setText(r.valor);
    w->edtTotalQuantidadeVendas->setText(r.vendas);
    w->edtMediaVendas->setText(r.media);
    w->edtMaiorPico->setText(r.maiorPico);
    w->edtMenorPico->setText(r.menorPico);
    w->MontaGrafico(QStringLiteral(" Vendas por hora no período de ") + edtD1->Texto() + QStringLiteral(" ") + edtH1->displayText() +
                    QStringLiteral(" a ") + edtD2->Texto() + QStringLiteral(" ") + edtH2->displayText());
    return w;
}

void TFormVndItensVendidos::btnGraficoClick()
{
    if (!tQry.Active()) return;
    std::unique_ptr<TFormRelatGraficos> w;
    {
        struct Fim
        {
            ~Fim() { MsgStatus(); }
        } fim;
        MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
        w = GraficoHoras();
    }
    w->exec();
}
