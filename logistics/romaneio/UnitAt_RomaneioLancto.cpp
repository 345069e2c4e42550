/*
 * Enters and edits a delivery load list: the orders, consignments, internal movements, deliveries
 * and returns it carries, plus a hand-typed manifest of items. Everything lives in dados_. The
 * pickers and the manifest fields change its lists first and the mostra methods then redraw the
 * grids from them, so a grid is a view and not a source. The load summary is derived: btnF2Click
 * has rom_AtualizaCarga work it out from dados_ and shows items, weights and total. On opening,
 * ProcAfterNovo empties the state and carrega fills it from the stored list and the documents
 * handed in. On saving, processaF7 copies the header fields into dados_, hands it to rom_Salva and
 * keeps the number for the report.
 */
#include "logistics/romaneio/UnitAt_RomaneioLancto.h"

#include "logistics/romaneio/UnitAt_RomaneioLanctoSelecao.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "sales/pedidos/ImpressaoAtacado.h"
#include "stock/posting/Pesquisa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace {

// The order and the first characters matter. Index 0 stands for no freight in edtTransModoChange
// and edtTransportExit, and mostraCabecalho finds the stored mode by the first character alone, so
// each entry must begin with a different one.
const QStringList kModos{QStringLiteral("Sem Frete"), QStringLiteral("0- Frete por conta do Remetente (CIF) "),
                         QStringLiteral("1- Frete por conta do Destinatário (FOB) "), QStringLiteral("2- Frete por conta de Terceiros "),
                         QStringLiteral("3- Próprio por conta do Remetente "), QStringLiteral("4- Próprio por conta do Destinatário ")};

// An invalid date gives an empty text, so a document without a date shows a blank cell.
QString dia(const QDateTime &d) { return d.date().toString(QStringLiteral("dd/MM/yyyy")); }
QString qt(Currency v) { return CurrToStr2(3, true, v); }
// A letter other than the three known ones is shown as it is, so an unexpected state stays visible
// instead of turning blank.
QString posicaoTexto(const QString &p)
{
    if (p == QLatin1String("A")) return QStringLiteral("Aberto");
    if (p == QLatin1String("F")) return QStringLiteral("Fechado");
    if (p == QLatin1String("C")) return QStringLiteral("Cancelado");
    return p;
}

tGrade *novaGrade(QWidget *pai, const char *nome, const QStringList &colunas)
{
    auto *g = NovoControle<tGrade>(pai, nome);
    g->SetColunas(colunas);
    return g;
}

} // namespace

TFormAt_RomaneioLancto::TFormAt_RomaneioLancto(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormAt_RomaneioLancto"));
    setWindowTitle(QStringLiteral("Romaneio de Entrega"));
    resize(1000, 640);
    SetSalvarComGridVazio(true);
    SetAfterNovo(true);
    SetModePrint(true);

    auto *principal = static_cast<QVBoxLayout *>(layout());
    btnF2 = NovoBotao(this, "btnF2", QStringLiteral("F2 - Resumo de Carga"));
    btnF2->setToolTip(QStringLiteral("F2 - Atualiza o Resumo da Carga."));
    btnF2->setFocusPolicy(Qt::NoFocus);
    // The button joins the bar that the base form built, which has to be the first item of the
    // main layout; the header goes in right after it, at index 1.
    if (auto *barra = qobject_cast<QHBoxLayout *>(principal->itemAt(0)->layout())) barra->insertWidget(0, btnF2);

    // the header sits above the tabs
    QWidget *cab = pnlCampos();
    cab->parentWidget()->layout()->removeWidget(cab);
    principal->insertWidget(1, cab);
    auto *g = new QGridLayout(cab);
    edtCodigo = NovoPainel(cab, "edtCodigo", 70);
    edtEmissao = NovoPainel(cab, "edtEmissao", 130);
    edtPosicao = NovoPainel(cab, "edtPosicao", 80);
    edtRota = NovoEditDigitos(cab, "edtRota", 6);
    edtRotaNome = NovoPainel(cab, "edtRotaNome", 200);
    edtObs = NovoEdit(cab, "edtObs", 40);
    edtTotal = NovoPainel(cab, "edtTotal", 100);
    edtTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtCodigo->setMaximumWidth(100);
    edtRota->setMaximumWidth(80);
    int c = 0;
    // Places a label and its field in the next two columns and moves c on by two. As c is captured
    // by reference, it has to be set back to 0 before each new row or grid.
    auto par = [&](QGridLayout *gl, int linha, const QString &rotulo, QWidget *w) {
        auto *l = new QLabel(rotulo, w->parentWidget());
        l->setBuddy(w);
        gl->addWidget(l, linha, c++);
        gl->addWidget(w, linha, c++);
    };
    par(g, 0, QStringLiteral("Número:"), edtCodigo);
    par(g, 0, QStringLiteral("Emissão:"), edtEmissao);
    par(g, 0, QStringLiteral("Posição:"), edtPosicao);
    par(g, 0, QStringLiteral("Total:"), edtTotal);
    c = 0;
    par(g, 1, QStringLiteral("Rota:"), edtRota);
    g->addWidget(edtRotaNome, 1, c++, 1, 3);
    // Makes up for the span of the route name. The route takes columns 0 and 1 and the name covers
    // 2 to 4, but c++ only moved c to 3; adding 2 puts the next label in column 5.
    c += 2;
    par(g, 1, QStringLiteral("Observação:"), edtObs);
    auto *frete = new QGroupBox(QStringLiteral("Frete - Dados para emissão da Nota Fiscal"), cab);
    frete->setObjectName(QStringLiteral("grpFrete"));
    auto *gf = new QGridLayout(frete);
    edtTransport = NovoEditDigitos(frete, "edtTransport", 6);
    edtTransport->setMaximumWidth(80);
    edtTransportNome = NovoPainel(frete, "edtTransportNome", 220);
    edtTransModo = NovaLista(frete, "edtTransModo", kModos);
    edtTransPlaca = NovoEdit(frete, "edtTransPlaca", 7);
    edtTransUF = NovoEdit(frete, "edtTransUF", 2);
    edtTransRNTC = NovoEdit(frete, "edtTransRNTC", 20);
    edtPesoLiq = NovoPainel(frete, "edtPesoLiq", 90);
    edtPesoBruto = NovoPainel(frete, "edtPesoBruto", 90);
    c = 0;
    par(gf, 0, QStringLiteral("Transportadora:"), edtTransport);
    gf->addWidget(edtTransportNome, 0, c++);
    par(gf, 0, QStringLiteral("Modo:"), edtTransModo);
    par(gf, 0, QStringLiteral("Peso Líq.:"), edtPesoLiq);
    par(gf, 0, QStringLiteral("Peso Bruto:"), edtPesoBruto);
    auto *placa = new QHBoxLayout;
    // Labels and fields both go into camposPlaca, so that edtTransModoChange can hide a field
    // together with its label. The group starts empty and is filled only here.
    for (auto [rotulo, w, largura] : {std::tuple{QStringLiteral("Placa:"), edtTransPlaca, 90}, std::tuple{QStringLiteral("UF:"), edtTransUF, 40},
                                      std::tuple{QStringLiteral("RNTC:"), edtTransRNTC, 180}}) {
        auto *l = new QLabel(rotulo, frete);
        l->setBuddy(w);
        w->setFixedWidth(largura);
        placa->addWidget(l);
        placa->addWidget(w);
        camposPlaca << l << w;
    }
    placa->addStretch();
    // The column count is read after row 0 is complete, so the plate row spans all nine of its
    // columns; added earlier it would span fewer.
    gf->addLayout(placa, 1, 0, 1, gf->columnCount());
    g->addWidget(frete, 2, 0, 1, 8);

    // "Carga": the base page
    QTabWidget *abas = pgcPrincipal();
    abas->setTabText(0, QStringLiteral("Carga"));
    if (auto *lp = qobject_cast<QVBoxLayout *>(abas->widget(0)->layout())) {
        lp->insertWidget(0, NovoRotulo(abas->widget(0), "lblCarga", QStringLiteral("Resumo da Carga")));
        lp->insertWidget(1, NovoRotulo(abas->widget(0), "lblCargaTexto",
                                       QStringLiteral("Os itens listados abaixo compõem a carteira de Entrega do Romaneio.")));
    }
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Cód. de Barras"), QStringLiteral("Descrição"), QStringLiteral("Un."),
                        QStringLiteral("Quantidade"), QStringLiteral("Qt.Devolvido"), QStringLiteral("Qt.Finalizada"),
                        QStringLiteral("Peso Líq."), QStringLiteral("Peso Bruto")});
    // Cuts every link from the summary's double click to this form. The rows of this grid are
    // computed from the documents and the manifest, so they are not entries to be opened and
    // edited.
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);

    // "Manifesto"
    auto *pm = new QWidget;
    pm->setObjectName(QStringLiteral("tbManifesto"));
    auto *lm = new QVBoxLayout(pm);
    auto *em = new QGridLayout;
    // Takes up to 14 digits because a longer product code may be typed in place of the internal
    // one; edtManifestCodExit tells them apart by length.
    edtManifestCod = NovoEditDigitos(pm, "edtManifestCod", 14);
    edtManifestDescricao = NovoEdit(pm, "edtManifestDescricao");
    edtManifestDescricao->setReadOnly(true);
    edtManifestUn = NovoEdit(pm, "edtManifestUn");
    edtManifestUn->setReadOnly(true);
    edtManifestUn->setMaximumWidth(50);
    edtManifestQt = NovoControle<TEditNum>(pm, "edtManifestQt");
    edtManifestQt->SetDecimais(3);
    edtManifestUnitario = NovoControle<TEditNum>(pm, "edtManifestUnitario");
    edtManifestUnitario->SetDecimais(2);
    edtManifestSubtotal = NovoPainel(pm, "edtManifestSubtotal", 90);
    btnManifestIncluir = NovoBotao(pm, "btnManifestIncluir", QStringLiteral("Incluir"));
    // Stays hidden: it only gives SQL_Browser a place to put the MULTIPLO column. The value that
    // counts is kept in multiplo_.
    lblMultiplo = NovoRotulo(pm, "lblMultiplo");
    lblMultiplo->setVisible(false);
    c = 0;
    par(em, 0, QStringLiteral("Código Item:"), edtManifestCod);
    par(em, 0, QStringLiteral("Descrição:"), edtManifestDescricao);
    par(em, 0, QStringLiteral("Un.:"), edtManifestUn);
    lblManifestQt = NovoRotulo(pm, "lblManifestQt", QStringLiteral("Quantidade:"));
    lblManifestQt->setBuddy(edtManifestQt);
    em->addWidget(lblManifestQt, 0, c++);
    em->addWidget(edtManifestQt, 0, c++);
    par(em, 0, QStringLiteral("Unitário:"), edtManifestUnitario);
    par(em, 0, QStringLiteral("Subtotal:"), edtManifestSubtotal);
    em->addWidget(btnManifestIncluir, 0, c++);
    lm->addLayout(em);
    auto *grupo = new QGroupBox(QStringLiteral(" Método para aplicação na Quantidade:"), pm);
    grupo->setObjectName(QStringLiteral("groupOpManifest"));
    auto *lg = new QHBoxLayout(grupo);
    optQuantidade = NovoControle<QRadioButton>(grupo, "optQuantidade");
    optQuantidade->setText(QStringLiteral("&1. Por Quantidade"));
    optPercentual = NovoControle<QRadioButton>(grupo, "optPercentual");
    optPercentual->setText(QStringLiteral("&2. Em Percentual"));
    // Set before the toggled signal is connected, so groupOpManifestClick does not run during
    // construction; the label and the three decimals above already suit the quantity method.
    optQuantidade->setChecked(true);
    lg->addWidget(optQuantidade);
    lg->addWidget(optPercentual);
    lg->addStretch();
    btnManifestAnexaItemConsig = NovoBotao(grupo, "btnManifestAnexaItemConsig", QStringLiteral("Anexar"));
    btnManifestAnexaItemConsig->setToolTip(QStringLiteral("Anexa os itens consignados na rota informada."));
    lg->addWidget(btnManifestAnexaItemConsig);
    lm->addWidget(grupo);
    gridManifesto = novaGrade(pm, "gridManifesto",
                              {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Quantidade"),
                               QStringLiteral("Valor"), QStringLiteral("Subtotal"), QStringLiteral("Qt.Devolvido")});
    gridManifesto->SetLarguras({70, 300, 40, 90, 90, 90, 90});
    lm->addWidget(gridManifesto, 1);
    abas->addTab(pm, QStringLiteral("Manifesto"));

    // the document tabs
    auto aba = [&](const char *nome, const QString &texto, const QString &titulo, const char *link, QPushButton *&botao,
                   tGrade *&grade, const char *nomeGrade, const QStringList &colunas) -> QLabel * {
        auto *p = new QWidget;
        p->setObjectName(QString::fromLatin1(nome));
        auto *l = new QVBoxLayout(p);
        auto *t = NovoRotulo(p, QString::fromLatin1(nomeGrade) + QStringLiteral("Titulo"), titulo);
        l->addWidget(t);
        botao = NovoBotao(p, link, QStringLiteral("Cliente aqui para efetuar lançamentos."));
        botao->setFlat(true);
        botao->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline; text-align: left;"));
        botao->setCursor(Qt::PointingHandCursor);
        l->addWidget(botao, 0, Qt::AlignLeft);
        grade = novaGrade(p, nomeGrade, colunas);
        l->addWidget(grade, 1);
        abas->addTab(p, texto);
        return t;
    };
    lblPedidos = aba("tbPedidos", QStringLiteral("Pedidos"), QStringLiteral("Pedidos de Venda"), "Label6", Label6, gridPedidos,
                     "gridPedidos",
                     {QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Pessoa"), QStringLiteral("Valor"),
                      QStringLiteral("nVenda")});
    // The last column carries the order's codigo, while the first shows its numero. Its width of
    // -1 is the one ProcAfterNovo also uses for columns that are not to be shown.
    gridPedidos->SetLarguras({70, 80, 300, 90, -1});
    aba("tbConsignacoes", QStringLiteral("Consignações"), QStringLiteral("Consignações de Venda"), "Label12", Label12, gridConsig,
        "gridConsig",
        {QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Posição"), QStringLiteral("Pessoa"), QStringLiteral("Valor"),
         QStringLiteral("Rota")});
    aba("tbMovInterna", QStringLiteral("Mov. Interna"), QStringLiteral("Movimentação Interna"), "Label16", Label16, gridMovint,
        "gridMovint", {QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Pessoa"), QStringLiteral("Movimento")});
    lblEntrega = aba("tbEntrega", QStringLiteral("Entrega"), QStringLiteral("Módulo de Entrega"), "lblAddEntrega", lblAddEntrega,
                     gridEntrega, "gridEntrega",
                     {QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Nome"), QStringLiteral("Endereço")});
    gridEntrega->SetLarguras({70, 120, 300, 400});
    aba("tbDevolucao", QStringLiteral("Devolução"), QStringLiteral("Devoluções - Módulo de Recolhimento"), "Label26", Label26,
        gridDevoluc, "gridDevoluc",
        {QStringLiteral("Número"), QStringLiteral("Emissão"), QStringLiteral("Nome"), QStringLiteral("Valor")});

    AoClicarProtegido(btnF2, [this] { btnF2Click(); });
    AoSairProtegido(edtRota, [this] { edtRotaExit(); });
    AoSairProtegido(edtTransport, [this] { edtTransportExit(); });
    connect(edtTransModo, &QComboBox::currentIndexChanged, this, [this] { edtTransModoChange(); });
    AoClicarProtegido(Label6, [this] { Label6Click(); });
    AoClicarProtegido(Label12, [this] { Label12Click(); });
    AoClicarProtegido(Label16, [this] { Label16Click(); });
    AoClicarProtegido(lblAddEntrega, [this] { lblAddEntregaClick(); });
    AoClicarProtegido(Label26, [this] { Label26Click(); });
    connect(edtManifestCod, &QLineEdit::editingFinished, this, [this] {
        // leaving the code for a tab does not look it up
        if (pgcPrincipal()->tabBar()->hasFocus()) return;
        ExecutaProtegido([this] { edtManifestCodExit(); });
    });
    AoSairProtegido(edtManifestQt, [this] { edtManifestQtExit(); });
    AoSairProtegido(edtManifestUnitario, [this] { edtManifestQtExit(); });
    // One connection is enough for both buttons: they share a parent and exclude each other, so
    // choosing either one toggles optQuantidade.
    connect(optQuantidade, &QRadioButton::toggled, this, [this] { groupOpManifestClick(); });
    AoClicarProtegido(btnManifestIncluir, [this] { btnManifestIncluirClick(); });
    connect(btnManifestAnexaItemConsig, &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { btnManifestAnexaItemConsigClick(); }); });
    // Coming back to the summary tab recomputes it, which is how documents picked on other tabs
    // reach the load. The isVisible test leaves out tab changes made before the form is on screen,
    // where carrega does the computing itself.
    connect(abas, &QTabWidget::currentChanged, this, [this](int i) {
        pgControlLanctoChange();
        if (i == abaCarga && isVisible()) ExecutaProtegido([this] { btnF2Click(); });
    });
    // Sets the first state of the plate fields by hand, as no index change has been signalled
    // since the connection was made.
    edtTransModoChange();
}

// Must be called before the form is shown, because carrega reads the list then. The type is
// trimmed and put in upper case so that " e " matches the "E" tested there.
void TFormAt_RomaneioLancto::AddPedidosParaCarregar(const QString &tipo, int codigo)
{
    presets_.append({tipo.trimmed().toUpper(), codigo});
}

// The order counts: ProcAfterNovo reads numero_ to choose the summary columns and empties dados_,
// so the number is set before the base handler and the stored data is loaded after it. A Tag of
// zero or less means a new load list.
void TFormAt_RomaneioLancto::FormShow()
{
    numero_ = Tag() > 0 ? Tag() : 0;
    TFormRegLancto::FormShow();
    ExecutaProtegido([this] { carrega(); });
}

// Joins three sources in turn: the stored load list, the deliveries handed in through presets_
// and, during a transfer, the orders chosen in the picker. The load is computed last so that it
// covers them all.
void TFormAt_RomaneioLancto::carrega()
{
    if (numero_ > 0) {
        const DadosRomaneio lido = rom_Carrega(numero_);
        dados_ = lido;
        mostraCabecalho();
    }
    // a window handed in with the documents widens the stored one, so that
    // the handed delivery's lines are carried too
    if (Dt1Entrega.isValid() && (!dados_.dt1Entrega.isValid() || Dt1Entrega < dados_.dt1Entrega)) dados_.dt1Entrega = Dt1Entrega;
    if (Dt2Entrega.isValid() && (!dados_.dt2Entrega.isValid() || Dt2Entrega > dados_.dt2Entrega)) dados_.dt2Entrega = Dt2Entrega;
    // Only deliveries are taken from the handed documents here; other types are passed over. A
    // delivery the query does not find is skipped, and acrescenta drops one that the stored list
    // already holds.
    for (const auto &p : presets_) {
        if (p.first != QLatin1String("E")) continue;
        TQuery q;
        rom_EntregaParaRomaneio(p.second, q);
        if (q.IsEmpty()) continue;
        DocRomaneio d;
        d.codigo = d.numero = p.second;
        d.data = q.FieldByName(QStringLiteral("data")).AsDateTime();
        d.pessoa = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
        d.endereco = q.FieldByName(QStringLiteral("endereco")).AsString().trimmed() + QStringLiteral(" - ") +
                     q.FieldByName(QStringLiteral("bairro")).AsString().trimmed();
        acrescenta(dados_.entregas, {d});
    }
    mostraDocumentos();
    mostraManifesto();
    pgcPrincipal()->setCurrentIndex(abaCarga);
    // Only a load list in position "A" leaves the route and the F7 button enabled; in any other
    // position it can be looked at but not saved with that button.
    const bool aberto = dados_.posicao == QLatin1String("A");
    edtRota->setEnabled(aberto);
    Controle<QWidget>(QStringLiteral("btnF7"))->setEnabled(aberto);
    // During a transfer the order picker opens at once, and its link is then disabled so that the
    // orders are chosen a single time. It runs before btnF2Click, which therefore counts the
    // chosen orders.
    if (rom_Transferencia().ativa) Label6Click();
    Label6->setEnabled(!rom_Transferencia().ativa);
    // Called outright because setCurrentIndex above signals nothing when the summary is already
    // the current tab.
    btnF2Click();
}

// Brings the form back to an empty load list. dados_ is replaced before the totals are worked out,
// since AjustarTotalizadoresGrid and totalizar read it and not the grids.
void TFormAt_RomaneioLancto::ProcAfterNovo()
{
    const DadosRomaneio anterior = dados_;
    dados_ = DadosRomaneio();
    ultimoSalvo_ = 0;
    edtCodigo->clear();
    edtEmissao->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    edtPosicao->setText(QStringLiteral("Aberto"));
    const bool novoRomaneio = numero_ == 0;
    for (tGrade *g : {gridManifesto, gridConsig, gridPedidos, gridMovint, gridEntrega, gridDevoluc}) g->Limpar();
    grid()->Limpar();
    // "Qt.Devolvido" and "Qt.Finalizada" only for a load list that may have come back
    const int largura = 90;
    grid()->SetLarguras({60, 110, 320, 40, largura, novoRomaneio ? -1 : largura, novoRomaneio ? -1 : largura, 90, 90});
    edtTransModoChange();
    pgControlLanctoChange();
    AjustarTotalizadoresGrid(gridPedidos);
    totalizar();
    edtRota->setFocus();
}

// Shows the header of dados_. A route or carrier code of zero appears as a blank field, not as
// "0".
void TFormAt_RomaneioLancto::mostraCabecalho()
{
    edtCodigo->setText(QString::number(dados_.codigo));
    edtEmissao->setText(dados_.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    edtPosicao->setText(posicaoTexto(dados_.posicao));
    edtRota->setText(dados_.rota > 0 ? QString::number(dados_.rota) : QString());
    edtObs->setText(dados_.obs);
    edtTransport->setText(dados_.transport > 0 ? QString::number(dados_.transport) : QString());
    const auto [rota, transportador] = rom_NomesRotaETransportador(dados_.rota, dados_.transport);
    edtRotaNome->setText(rota);
    edtTransportNome->setText(transportador);
    // Compares first characters, so a stored "2" selects "2- Frete por conta de Terceiros ", which
    // is index 3. An empty or unknown mode matches nothing and stays at 0, no freight.
    int modo = 0;
    for (int i = 0; i < kModos.size(); ++i)
        if (kModos[i].left(1) == dados_.transModo.left(1)) modo = i;
    edtTransModo->setCurrentIndex(modo);
    edtTransPlaca->setText(dados_.transPlaca);
    edtTransUF->setText(dados_.transUF);
    edtTransRNTC->setText(dados_.transRNTC);
    // Needed because setCurrentIndex signals nothing when the index does not change, which would
    // leave the plate fields as they were.
    edtTransModoChange();
}

// Copies only what can be edited in the header. The lists in dados_ are already current, and
// position and issue date are display panels that are not read back. The code comes from numero_,
// so a new load list carries 0.
void TFormAt_RomaneioLancto::leCabecalho()
{
    dados_.codigo = numero_;
    dados_.rota = StrToInt2(edtRota->text());
    dados_.obs = edtObs->text().trimmed();
    dados_.transport = StrToInt2(edtTransport->text());
    dados_.transModo = rom_LetraModoFrete(edtTransModo->currentText());
    dados_.transPlaca = edtTransPlaca->text().trimmed();
    dados_.transUF = edtTransUF->text().trimmed();
    dados_.transRNTC = edtTransRNTC->text().trimmed();
}

// Appends the documents whose codigo is not listed yet and keeps the entry already there on a
// match. As the list grows during the loop, repeats among the new ones are dropped too: 10, 12
// joined with 12, 15, 15 gives 10, 12, 15.
void TFormAt_RomaneioLancto::acrescenta(QList<DocRomaneio> &lista, const QList<DocRomaneio> &novos)
{
    for (const DocRomaneio &d : novos) {
        const bool ja = std::any_of(lista.begin(), lista.end(), [&d](const DocRomaneio &x) { return x.codigo == d.codigo; });
        if (!ja) lista << d;
    }
}

// Redraws the five document grids from dados_. Rows go in exactly in list order, and btnF3Click
// depends on that: it turns the selected row straight into a list index, so a sorted or filtered
// grid would make it delete another document.
void TFormAt_RomaneioLancto::mostraDocumentos()
{
    gridPedidos->Limpar();
    for (const DocRomaneio &d : dados_.pedidos)
        gridPedidos->Adicionar({QString::number(d.numero), dia(d.data), d.pessoa, CurrToStr2(d.valor), QString::number(d.codigo)});
    gridConsig->Limpar();
    for (const DocRomaneio &d : dados_.consignacoes)
        gridConsig->Adicionar({QString::number(d.codigo), dia(d.data), d.posicao, d.pessoa, CurrToStr2(d.valor), d.rota});
    gridMovint->Limpar();
    for (const DocRomaneio &d : dados_.movimentos) gridMovint->Adicionar({QString::number(d.codigo), dia(d.data), d.pessoa, d.movimento});
    gridEntrega->Limpar();
    for (const DocRomaneio &d : dados_.entregas) gridEntrega->Adicionar({QString::number(d.codigo), dia(d.data), d.pessoa, d.endereco});
    gridDevoluc->Limpar();
    for (const DocRomaneio &d : dados_.devolucoes)
        gridDevoluc->Adicionar({QString::number(d.codigo), dia(d.data), d.pessoa, CurrToStr2(d.valor)});
    AjustarTotalizadoresGrid(gridPedidos);
}

// Keeps the rows in the order of dados_.manifesto for the same reason as mostraDocumentos. Data
// rows count from 1, and an empty grid is left without a selection.
void TFormAt_RomaneioLancto::mostraManifesto()
{
    gridManifesto->Limpar();
    for (const ItemManifesto &m : dados_.manifesto)
        gridManifesto->Adicionar({QString::number(m.codigo), m.descricao, m.un, qt(m.quant), CurrToStr2(m.valor), CurrToStr2(m.subtotal),
                                  qt(m.qtDevolvido)});
    if (!gridManifesto->Vazia()) gridManifesto->SetRow(1);
}

// Shows the summary as it stands in dados_ without computing anything, so rom_AtualizaCarga or
// rom_Salva has to have run first for it to be current.
void TFormAt_RomaneioLancto::mostraCarga()
{
    grid()->Limpar();
    for (const ItemCarga &c : dados_.carga)
        grid()->Adicionar({QString::number(c.codigo), c.codBarras, c.descricao, c.un, qt(c.quant), qt(c.qtDevolvido), qt(c.qtFinalizada),
                           qt(c.pesoLiq), qt(c.pesoBruto)});
    if (!grid()->Vazia()) grid()->SetRow(1);
}

void TFormAt_RomaneioLancto::totalizar() { edtTotal->setText(CurrToStr2(rom_Valor(dados_)) + QStringLiteral(" ")); }

// Sums dados_.pedidos and not the grid cells, so the list must be updated before the call. Two
// orders of 150 and 50 give a title with a total of 200 in 2 records; with no orders the plain
// title remains. Any grid other than gridPedidos only raises a message.
void TFormAt_RomaneioLancto::AjustarTotalizadoresGrid(tGrade *g)
{
    if (g != gridPedidos) {
        Alo(QStringLiteral("Totalizador para grade ") + g->objectName() + QStringLiteral(" não tratado."));
        return;
    }
    QString t = QStringLiteral("Pedidos de Venda");
    if (!dados_.pedidos.isEmpty()) {
        Currency soma;
        for (const DocRomaneio &d : dados_.pedidos) soma = soma + d.valor;
        t += QStringLiteral(" - Total de ") + CurrToStr2(soma) + QStringLiteral(" em ") + QString::number(dados_.pedidos.size()) +
             QStringLiteral(" Registro(s).");
    }
    lblPedidos->setText(t);
}

// Recomputes the load from the documents and the manifest. The weights are cleared first so that a
// failed computation leaves them blank and does not show old figures as if they were current.
void TFormAt_RomaneioLancto::btnF2Click()
{
    edtPesoLiq->clear();
    edtPesoBruto->clear();
    {
        // The inner block bounds the life of this object: it is destroyed before the results are
        // drawn, and also when rom_AtualizaCarga throws.
        MsgStatusEscopo fecha;
        MsgStatus(QStringLiteral("Aguarde, atualizando carga..."));
        rom_AtualizaCarga(dados_);
    }
    mostraCarga();
    edtPesoLiq->setText(CurrToStr2(3, true, dados_.pesoLiq) + QStringLiteral(" "));
    edtPesoBruto->setText(CurrToStr2(3, true, dados_.pesoBruto) + QStringLiteral(" "));
    totalizar();
    lblEntrega->setText(QStringLiteral("Módulo de Entrega"));
}

// Deletes the selected row of the current tab. The entry is taken out of dados_ and the grids are
// drawn again, so nothing is removed from a grid directly, and the change is stored only when the
// load list is saved.
void TFormAt_RomaneioLancto::btnF3Click()
{
    const int aba = pgcPrincipal()->currentIndex();
    tGrade *g = nullptr;
    switch (aba) {
    case abaCarga: g = grid(); break;
    case abaManifesto: g = gridManifesto; break;
    case abaPedidos: g = gridPedidos; break;
    case abaConsignacoes: g = gridConsig; break;
    case abaMovInterna: g = gridMovint; break;
    case abaEntrega: g = gridEntrega; break;
    case abaDevolucao: g = gridDevoluc; break;
    default: Aviso(QStringLiteral("Opção de exclusão não tratada nesta \"aba\"."));
    }
    if (g->Vazia()) Aviso(QStringLiteral("Registro para exclusão não encontrado."));
    if (!pergunta(QStringLiteral("Confirma exclusão?"))) Abort();
    // Grid row 1 is list entry 0. With no row selected the index is negative, and the range test
    // in tira then leaves the list alone.
    const int i = g->Row() - 1;
    auto tira = [i](auto &lista) {
        if (i >= 0 && i < lista.size()) lista.removeAt(i);
    };
    switch (aba) {
    case abaManifesto: tira(dados_.manifesto); mostraManifesto(); break;
    case abaPedidos: tira(dados_.pedidos); break;
    case abaConsignacoes: tira(dados_.consignacoes); break;
    case abaMovInterna: tira(dados_.movimentos); break;
    case abaEntrega: tira(dados_.entregas); break;
    case abaDevolucao: tira(dados_.devolucoes); break;
    default: break;   // the summary is computed: the row comes back
    }
    mostraDocumentos();
    // Brings the items, weights and total in line with the shortened lists, whichever tab the row
    // was on.
    btnF2Click();
}

// SQL_Browser fills the controls in the order of the columns asked for, here code and then name.
// When nothing is chosen both are cleared, so the name of an earlier route does not stay beside an
// empty code.
void TFormAt_RomaneioLancto::edtRotaExit()
{
    TTabela *m = ::Dados().Modelo(QStringLiteral("tRota"));
    if (!m) return;
    if (!SQL_Browser(*m, edtRota->text(), QStringLiteral("CODIGO;NOME"), {edtRota, edtRotaNome})) {
        edtRota->clear();
        edtRotaNome->clear();
    }
}

void TFormAt_RomaneioLancto::edtTransportExit()
{
    TTabela *m = ::Dados().Modelo(QStringLiteral("tPessoa"));
    if (!m) return;
    // Labels that are not shown receive the carrier's vehicle data. The lookup can then fill them
    // without touching what was typed, and the tests below decide whether to copy them.
    QLabel placa, uf, rntc;
    bool achou = false;
    {
        // Restricts the search to people registered with type 'T'. The inner block ends the
        // restriction's life as soon as the lookup is done, so it does not outlive this search.
        RestricaoConsulta r(QStringLiteral(" WHERE cliente.tpCad = 'T'"));
        achou = SQL_Browser(*m, edtTransport->text(), QStringLiteral("CODIGO;NOME;TRANS_PLACA;TRANS_UF;TRANS_RNTC"),
                            {edtTransport, edtTransportNome, &placa, &uf, &rntc});
    }
    if (!achou) {
        edtTransport->clear();
        edtTransportNome->clear();
        return;
    }
    if (StrToInt2(edtTransport->text()) <= 0) return;
    const bool semFrete = edtTransModo->currentIndex() == 0;
    // The carrier's data replaces the fields when no freight mode is chosen or when all three are
    // blank. In any other mode a single typed value, say just the plate, keeps all three as they
    // are.
    const bool vazios = edtTransPlaca->text().trimmed().isEmpty() && edtTransUF->text().trimmed().isEmpty() &&
                        edtTransRNTC->text().trimmed().isEmpty();
    if (semFrete || vazios) {
        edtTransPlaca->setText(placa.text().trimmed());
        edtTransUF->setText(uf.text().trimmed());
        edtTransRNTC->setText(rntc.text().trimmed());
    }
    // Choosing a carrier implies freight, so the mode moves to the first real one. The index
    // change runs edtTransModoChange, which reveals the fields just filled.
    if (semFrete) edtTransModo->setCurrentIndex(1);
}

// Hides the plate fields without clearing them: leCabecalho reads their texts in every mode, and
// they reappear as they were when a freight mode is chosen again.
void TFormAt_RomaneioLancto::edtTransModoChange()
{
    const bool comFrete = edtTransModo->currentIndex() > 0;
    for (QWidget *w : camposPlaca) w->setVisible(comFrete);
}

// ---- the pickers ------------------------------------------------------------------

void TFormAt_RomaneioLancto::Label6Click()
{
    TFormAt_RomaneioLanctoPedidos f(this);
    Dialogos::Executa(f);
    if (!f.Confirmado()) return;
    const bool transf = rom_Transferencia().ativa;
    for (const DocRomaneio &d : f.Selecionados()) {
        const bool ja = std::any_of(dados_.pedidos.begin(), dados_.pedidos.end(), [&d](const DocRomaneio &x) { return x.codigo == d.codigo; });
        if (ja) continue;
        DocRomaneio p = d;
        // Drops everything up to the first dot, so "123.Loja Norte" becomes "Loja Norte". Without
        // a dot indexOf gives -1, mid starts at 0 and the whole text is kept.
        p.pessoa = d.pessoa.mid(d.pessoa.indexOf(QLatin1Char('.')) + 1);
        dados_.pedidos << p;
        if (transf) dados_.transferidos.append({d.codigo, d.valor});
    }
    mostraDocumentos();
}

void TFormAt_RomaneioLancto::Label12Click()
{
    TFormAt_RomaneioLanctoConsig f(this);
    f.pnlAviso->setVisible(false);
    Dialogos::Executa(f);
    if (!f.Confirmado()) return;
    acrescenta(dados_.consignacoes, f.Selecionados());
    mostraDocumentos();
}

void TFormAt_RomaneioLancto::Label16Click()
{
    TFormAt_RomaneioLanctoMovint f(this);
    Dialogos::Executa(f);
    if (!f.Confirmado()) return;
    acrescenta(dados_.movimentos, f.Selecionados());
    mostraDocumentos();
}

// Adds deliveries together with the date window they were picked in. There is one window for the
// whole load list, kept in dados_, so a new pick has to be reconciled with it. Cancelling the
// picker leaves list and window untouched.
void TFormAt_RomaneioLancto::lblAddEntregaClick()
{
    TFormAt_RomaneioLanctoEntrega f(this);
    f.Rota = StrToInt2(edtRota->text());
    QDateTime menor, maior;
    // The picker gets the limits only when rom_JanelaCarregada reports that it has them; otherwise
    // its own values stand.
    if (rom_JanelaCarregada(numero_, menor, maior)) {
        f.Menor = menor;
        f.Maior = maior;
    }
    Dialogos::Executa(f);
    if (!f.Confirmado()) return;
    // the deliveries already listed keep the lines of the window they were
    // picked in: a second pick in another window widens it
    const bool listadas = !dados_.entregas.isEmpty();
    // With deliveries listed for days 1 to 10, a pick made in 5 to 15 gives 1 to 15. If none are
    // listed the earlier window is dropped and the new one is taken whole, which is why listadas
    // is read before the new deliveries are appended.
    QDateTime inicio = f.Inicio(), fim = f.Fim();
    if (listadas && dados_.dt1Entrega.isValid() && dados_.dt1Entrega < inicio) inicio = dados_.dt1Entrega;
    if (listadas && dados_.dt2Entrega.isValid() && dados_.dt2Entrega > fim) fim = dados_.dt2Entrega;
    dados_.dt1Entrega = inicio;
    dados_.dt2Entrega = fim;
    QList<DocRomaneio> l;
    for (DocRomaneio d : f.Selecionados()) {
        d.pessoa = d.pessoa.mid(d.pessoa.indexOf(QLatin1Char('.')) + 1);
        l << d;
    }
    acrescenta(dados_.entregas, l);
    mostraDocumentos();
    lblEntrega->setText(QStringLiteral("Módulo de Entrega"));
}

// Unlike the other pickers, this one replaces the list: confirming it with nothing selected
// removes all returns from the load list.
void TFormAt_RomaneioLancto::Label26Click()
{
    TFormAt_RomaneioLanctoDevoluc f(this);
    Dialogos::Executa(f);
    if (!f.Confirmado()) return;
    dados_.devolucoes = f.Selecionados();
    mostraDocumentos();
}

// ---- the manifest ------------------------------------------------------------------

void TFormAt_RomaneioLancto::edtManifestCodExit()
{
    QString texto = edtManifestCod->text().trimmed();
    if (texto.isEmpty()) return;
    // A text of more than six characters is resolved by est_PegaProduto, whose stored procedure
    // result supplies the internal code. That short code then replaces the typed text, and the
    // rest of the method works with it alone. A failed search returns the focus to the code and
    // stops the operation.
    if (texto.size() > 6) {
        if (!est_PegaProduto(texto, 0, true)) {
            edtManifestCod->setFocus();
            Abort();
        }
        texto = QString::number(::Dados().StoredProc().DataSet().FieldByName(QStringLiteral("Codigo")).AsInteger());
        edtManifestCod->setText(texto);
    }
    TTabela *m = ::Dados().Modelo(QStringLiteral("tEstoque"));
    if (!m) return;
    QLabel venda;
    if (!SQL_Browser(*m, texto, QStringLiteral("CODIGO;NOME;UN;VENDA;MULTIPLO"),
                     {edtManifestCod, edtManifestDescricao, edtManifestUn, &venda, lblMultiplo})) {
        edtManifestCod->clear();
        return;
    }
    // Price and multiple are read from the result set as numbers, not parsed back from the texts
    // placed in the labels.
    edtManifestUnitario->SetValor(SQL_BrowserResultado().FieldByName(QStringLiteral("VENDA")).AsCurrency());
    multiplo_ = SQL_BrowserResultado().FieldByName(QStringLiteral("MULTIPLO")).AsCurrency();
    // The item's unit sets the decimals only for a quantity; a percentage keeps the two given by
    // groupOpManifestClick.
    if (optQuantidade->isChecked()) edtManifestQt->SetDecimais(est_CasasDecimaisQt(edtManifestUn->text()));
}

// The value is reset because the same number means something else under the other method: 25 units
// must not turn into 25 percent.
void TFormAt_RomaneioLancto::groupOpManifestClick()
{
    const bool percentual = optPercentual->isChecked();
    lblManifestQt->setText(percentual ? QStringLiteral("Percentual:") : QStringLiteral("Quantidade:"));
    edtManifestQt->SetDecimais(percentual ? 2 : 3);
    edtManifestQt->SetValor(Currency(0));
}

// Returns zero for an item that is not listed, so a percentage of it also comes to zero.
Currency TFormAt_RomaneioLancto::quantidadeListada(int codigo) const
{
    for (const ItemManifesto &m : dados_.manifesto)
        if (m.codigo == codigo) return m.quant;
    return Currency(0);
}

// Previews the subtotal when the quantity or the price is left. In percentage mode, 25 on a listed
// quantity of 40 gives 40 * 25 / 100 = 10, and at a price of 3.50 the panel shows 35. The figure
// is for display; the inclusion does not read it.
void TFormAt_RomaneioLancto::edtManifestQtExit()
{
    Currency q = edtManifestQt->Valor();
    if (optPercentual->isChecked()) q = quantidadeListada(StrToInt2(edtManifestCod->text())) * q / Currency(100);
    edtManifestSubtotal->setText(CurrToStr2(edtManifestUnitario->Valor() * q) + QStringLiteral(" "));
}

// Passes the line to rom_GravaItemManifesto, which changes dados_.manifesto, and redraws the grid
// only when that call reports success.
void TFormAt_RomaneioLancto::gridManifestInc(int codigo, const QString &descricao, Currency subtotal, Currency unitario, Currency quant,
                                              const QString &un)
{
    if (rom_GravaItemManifesto(dados_.manifesto, codigo, descricao, subtotal, unitario, quant, un)) mostraManifesto();
}

// Validates the fields, settles the quantity according to the chosen method and records the line.
// The fields are cleared at the end even when the user declines to replace an item, leaving them
// ready for the next one.
void TFormAt_RomaneioLancto::btnManifestIncluirClick()
{
    edtManifestCod->setFocus();
    VerificaEdits({edtManifestCod, edtManifestQt}, {QStringLiteral("Código"), QStringLiteral("Quantidade")});
    // A blank description means the lookup has not run, so it is made up for here. The
    // description, unit, price and multiplo_ used further down depend on it.
    if (edtManifestDescricao->text().isEmpty()) edtManifestCodExit();
    const int codigo = StrToInt2(edtManifestCod->text());
    if (codigo <= 0) Abort();
    Currency quant = edtManifestQt->Valor();
    if (!est_ChecaMultiplo(true, quant, multiplo_)) Abort();
    const bool listado = std::any_of(dados_.manifesto.begin(), dados_.manifesto.end(), [codigo](const ItemManifesto &m) { return m.codigo == codigo; });
    if (optPercentual->isChecked()) {
        if (!listado) Aviso(QStringLiteral("O lançamento em percentual deve ser efetivado em item já informado."));
        // The percentage becomes a share of the listed quantity, so 25 on 40 passes on 10. The
        // listed line is not removed in this case, unlike in the replacement below.
        quant = quantidadeListada(codigo) * quant / Currency(100);
    } else if (listado) {
        // Refusing sets the quantity to zero, which skips the recording below and keeps the listed
        // line. Accepting removes every line of that code first, so the new quantity stands alone
        // and does not meet the old one.
        if (!pergunta(QStringLiteral("Item já lançado.\nDeseja substiuir a quantidade?"))) quant = Currency(0);
        else
            dados_.manifesto.erase(std::remove_if(dados_.manifesto.begin(), dados_.manifesto.end(),
                                                  [codigo](const ItemManifesto &m) { return m.codigo == codigo; }),
                                   dados_.manifesto.end());
    }
    // The subtotal goes in as zero, since the price and the quantity are handed over with it. A
    // zero quantity, from a refusal or a percentage of nothing, records no line.
    if (quant > Currency(0)) gridManifestInc(codigo, edtManifestDescricao->text(), Currency(0), edtManifestUnitario->Valor(), quant,
                                             edtManifestUn->text());
    edtManifestSubtotal->setText(CurrToStr2(Currency(0)) + QStringLiteral(" "));
    edtManifestUnitario->SetValor(Currency(0));
    edtManifestQt->SetValor(Currency(0));
    edtManifestUn->clear();
    edtManifestDescricao->clear();
    edtManifestCod->clear();
    mostraManifesto();
    totalizar();
}

// Brings the items on consignment along the route into the manifest, so a route is required. They
// go through the same rom_GravaItemManifesto as typed lines, but directly, so that the grid is
// redrawn once after the loop and not for each item.
void TFormAt_RomaneioLancto::btnManifestAnexaItemConsigClick()
{
    VerificaEdits({edtRota}, {QStringLiteral("Rota")});
    for (const ItemManifesto &m : rom_ConsignadosDaRota(StrToInt2(edtRota->text())))
        rom_GravaItemManifesto(dados_.manifesto, m.codigo, m.descricao, Currency(0), m.valor, m.quant, m.un);
    mostraManifesto();
    totalizar();
}

// Attaching items makes sense only on the manifest tab. ProcAfterNovo calls this as well, because
// resetting the form does not by itself signal a tab change.
void TFormAt_RomaneioLancto::pgControlLanctoChange()
{
    btnManifestAnexaItemConsig->setVisible(pgcPrincipal()->currentIndex() == abaManifesto);
}

// ---- saving ------------------------------------------------------------------------

void TFormAt_RomaneioLancto::processaF7()
{
    ultimoSalvo_ = 0;
    // Copies the fields before the save because rom_Salva receives only dados_; a header edit not
    // copied here would not be stored.
    leCabecalho();
    VerificaEdits({edtTransport, edtRota}, {QStringLiteral("Transportadora"), QStringLiteral("Rota")});
    const int n = rom_Salva(dados_);
    // Redraws the summary from dados_ as rom_Salva leaves it, so the grid agrees with what was
    // just saved.
    mostraCarga();
    ultimoSalvo_ = n;
    // When the form was opened with documents handed in, or for a transfer, its task ends with
    // this one load list, so it is set to close after the insertion instead of starting another.
    if (!presets_.isEmpty() || rom_Transferencia().ativa) SetFecharAposInserir(true);
}

// Prints the delivery map of the load list saved last. It depends on the number left by processaF7
// and does nothing while that is zero, that is, before a successful save or after a reset.
void TFormAt_RomaneioLancto::ImprimirRelatorio()
{
    if (ultimoSalvo_ <= 0) return;
    MsgStatus(QStringLiteral("Aguarde, Gerando Relatório..."));
    ImprimirMapaEntrega(ultimoSalvo_);
}
