#include "maintenance/UnitIntegraCad.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"
#include "frame/net/ListaArquivos.h"
#include "frame/session/Sessao.h"
#include "maintenance/replication/ExportacaoCadastros.h"
#include "maintenance/replication/FormatoReplicacao.h"
#include "maintenance/replication/ImportacaoCadastros.h"
#include "maintenance/replication/PacoteReplicacao.h"
#include "maintenance/replication/Replicacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const char *kTag = "Tag";

bool ligada(const char *chave) { return LeConfig(QString::fromLatin1(chave)) == QLatin1String("TRUE"); }

} // namespace

TFormIntegraCad::TFormIntegraCad(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormIntegraCad"));
    setWindowTitle(QStringLiteral("Utilitário"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *titulo = NovoTitulo(p, "lblTitulo1", QStringLiteral("Utilitário para Sincronização da Base de Dados."));
    lay->addWidget(titulo);
    lay->addWidget(NovoRotulo(p, "lblTitulo2", QStringLiteral("Informe os dados abaixo e pressione \"Processar\" para iniciar.")));

    auto *f = new QFormLayout;
    boxOp = NovaLista(p, "boxOp", {QStringLiteral("Exportação"), QStringLiteral("Importação")});
    f->addRow(QStringLiteral("Operação:"), boxOp);
    lay->addLayout(f);

    lay->addWidget(NovoRotulo(p, "lblOpcoes", QStringLiteral("Informe as opções para Exportação:")));
    auto *opcoes = new QHBoxLayout;
    boxPessoas = NovaCaixa(p, "boxPessoas", QStringLiteral("Pessoas"));
    boxVendores = NovaCaixa(p, "boxVendores", QStringLiteral("Vendedores"));
    boxEstoque = NovaCaixa(p, "boxEstoque", QStringLiteral("Estoque"));
    boxUsuario = NovaCaixa(p, "boxUsuario", QStringLiteral("Usuários"));
    for (QCheckBox *c : {boxPessoas, boxVendores, boxEstoque, boxUsuario}) {
        c->setChecked(true);
        opcoes->addWidget(c);
    }
    opcoes->addStretch();
    lay->addLayout(opcoes);

    shapeTintometrico = NovoControle<QFrame>(p, "shapeTintometrico");
    shapeTintometrico->setFrameShape(QFrame::StyledPanel);
    auto *tint = new QHBoxLayout(shapeTintometrico);
    boxTintometrico = NovaCaixa(shapeTintometrico, "boxTintometrico", QStringLiteral("Sincronizar Embalagens e Fórmulas"));
    tint->addWidget(boxTintometrico);
    lay->addWidget(shapeTintometrico);

    lblData = NovoRotulo(p, "lblData", QStringLiteral("Informe Data Inicial/Final do Cadastro e/ou Alteração:"));
    lay->addWidget(lblData);
    auto *datas = new QHBoxLayout;
    edtDt1 = NovoControle<TEditDate>(p, "edtDt1");
    edtDt2 = NovoControle<TEditDate>(p, "edtDt2");
    datas->addWidget(edtDt1);
    datas->addWidget(NovoRotulo(p, "lblA", QStringLiteral("a")));
    datas->addWidget(edtDt2);
    datas->addStretch();
    lay->addLayout(datas);

    auto *g = new QFormLayout;
    boxGrav = NovaLista(p, "boxGrav", {QStringLiteral("Internet"), QStringLiteral("Disco")});
    g->addRow(QStringLiteral("Armazenamento:"), boxGrav);
    lblLocal = NovoRotulo(p, "lblLocal", QStringLiteral("Local:"));
    edtLocal = NovoEdit(p, "edtLocal");
    // a folder or file name keeps the case it is typed in
    MantemCaixa(edtLocal);
    g->addRow(lblLocal, edtLocal);
    lay->addLayout(g);
    lblLocal->hide();
    edtLocal->hide();

    lblChave = NovoRotulo(p, "lblChave",
                          QStringLiteral("Atenção: a chave de assinatura dos pacotes (SincChave) não está configurada; "
                                         "sem ela não se exporta nem se importa. Informe-a em Configurações, página "
                                         "\"Sincronização de Cadastros\"."));
    lblChave->setWordWrap(true);
    lblChave->setStyleSheet(QStringLiteral("color: #a00000;"));
    lay->addWidget(lblChave);
    lay->addStretch();

    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    connect(boxGrav, &QComboBox::currentIndexChanged, this, [this] { boxGravClick(); });
    connect(boxEstoque, &QCheckBox::clicked, this, [this] { boxEstoqueClick(); });
}

bool TFormIntegraCad::Exportacao() const { return boxOp->currentIndex() == 0; }

void TFormIntegraCad::FormShow()
{
    TFormConfRelat2::FormShow();
    indicador = replicacao::IndicadorLocal();
    boxGrav->setCurrentIndex(0);
    boxGravClick();
    QDir().mkpath(PastaSinc());
    boxPessoas->setProperty(kTag, ligada("SincNoPessoas") ? 1 : 0);
    boxVendores->setProperty(kTag, ligada("SincNoVendores") ? 1 : 0);
    boxUsuario->setProperty(kTag, ligada("SincNoUsuarios") ? 1 : 0);
    boxEstoque->setProperty(kTag, ligada("SincNoEst") ? 1 : 0);
    boxEstoqueClick();
    // a blank origin: every branch imports
    const QString origem = soNumero(LeConfig(QStringLiteral("SincCgcOrigem")));
    const bool ehOrigem = !origem.isEmpty() && origem == soNumero(SessaoAtual().cnpjEmpresa);
    boxOp->setCurrentIndex(ehOrigem ? 0 : 1);
    boxOpClick();
    const bool embalagens = ligada("Dav_EmbalagemProdAcab");
    shapeTintometrico->setVisible(embalagens);
    boxTintometrico->setVisible(embalagens);
    boxTintometrico->setChecked(false);
    lblChave->setVisible(ChaveSincronizacao().isEmpty());
}

void TFormIntegraCad::boxOpClick()
{
    const bool exp = Exportacao();
    const bool estoqueAntes = boxEstoque->isChecked();
    for (QCheckBox *c : {boxPessoas, boxVendores, boxEstoque, boxUsuario}) {
        const bool descartada = c->property(kTag).toInt() == 1;
        if (descartada) c->setChecked(false);
        c->setEnabled(exp && !descartada);
    }
    // unticking "Estoque" here takes the period with it, as a click would
    if (estoqueAntes && !boxEstoque->isChecked()) boxEstoqueClick();
    edtDt1->setEnabled(exp && boxEstoque->isChecked());
    edtDt2->setEnabled(exp && boxEstoque->isChecked());
    boxTintometrico->setEnabled(exp && boxEstoque->isChecked());
}

void TFormIntegraCad::boxEstoqueClick()
{
    boxTintometrico->setChecked(false);
    const bool estoque = boxEstoque->isChecked();
    lblData->setEnabled(estoque);
    edtDt1->setEnabled(estoque && Exportacao());
    edtDt2->setEnabled(estoque && Exportacao());
    boxTintometrico->setEnabled(estoque && Exportacao());
}

void TFormIntegraCad::boxGravClick()
{
    const bool disco = boxGrav->currentIndex() == 1;
    lblLocal->setVisible(disco);
    edtLocal->setVisible(disco);
    if (!disco) edtLocal->clear();
}

void TFormIntegraCad::ProcessarRelat()
{
    const bool disco = boxGrav->currentIndex() == 1;
    OpcoesExportacao o;
    if (boxEstoque->isChecked() && Exportacao()) {
        VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
        o.inicio = edtDt1->Data();
        o.fim = edtDt2->Data();
        if (o.inicio > o.fim) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
        if (disco && !QFileInfo(edtLocal->text().trimmed()).isDir())
            Aviso(QStringLiteral("Diretório local para armazenagem é inválido."));
    }
    ApagaArquivos(PastaSinc(), false, QStringLiteral("*.*"));
    if (!Exportacao()) {
        ImportTables(edtLocal->text());
        return;
    }
    o.pessoas = boxPessoas->isChecked();
    o.vendedores = boxVendores->isChecked();
    o.estoque = boxEstoque->isChecked();
    o.usuarios = boxUsuario->isChecked();
    o.embalagens = boxTintometrico->isVisible() && boxTintometrico->isChecked();
    o.disco = disco;
    edtLocal->setText(edtLocal->text().trimmed());
    o.pasta = edtLocal->text();
    ExportTables(o);
}
