#include "fiscal/ecf/UnitSupImportMovEcfMFD.h"

#include "fiscal/escrituracao/UnitFuncoesFisco_TDM.h"

#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
}  // namespace

TFormSupImportMovEcfMFD::TFormSupImportMovEcfMFD(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormSupImportMovEcfMFD"));
    setWindowTitle(S("Utilitário de Apoio"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *titulo = NovoRotulo(p, "lblTitulo", S("Importação da Movimentação do ECF via MFD."));
    lay->addWidget(titulo);
    auto *lbl1 = new QLabel(S("Informe o arquivo gerado a partir da Memória de Fita Detalhe (MFD) do ECF. Cada Redução Z do arquivo "
                              "é escriturada no livro de saídas e cada cupom fiscal gravado como venda."),
                            p);
    lbl1->setObjectName(QStringLiteral("lblInfo1"));
    lbl1->setWordWrap(true);
    lay->addWidget(lbl1);
    auto *lbl2 = new QLabel(S("A importação carrega somente os dados: não movimenta estoque nem gera contas a receber. Para baixar o "
                              "estoque das vendas importadas utilize o botão ao lado do arquivo."),
                            p);
    lbl2->setObjectName(QStringLiteral("lblInfo2"));
    lbl2->setWordWrap(true);
    lay->addWidget(lbl2);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(S("Arquivo:"), p));
    edtArq = NovoEdit(p, "edtArq");
    linha->addWidget(edtArq, 1);
    btnArq = new QPushButton(S("..."), p);
    btnArq->setObjectName(QStringLiteral("btnArq"));
    btnArq->setAutoDefault(false);
    linha->addWidget(btnArq);
    btnAtuEstoqueTDM = new QPushButton(S("Atualizar Estoque"), p);
    btnAtuEstoqueTDM->setObjectName(QStringLiteral("btnAtuEstoqueTDM"));
    btnAtuEstoqueTDM->setToolTip(S("Atualiza o Estoque das vendas importadas via TDM."));
    btnAtuEstoqueTDM->setAutoDefault(false);
    linha->addWidget(btnAtuEstoqueTDM);
    lay->addLayout(linha);
    lay->addStretch();
    connect(btnArq, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnArqClick(); }); });
    connect(btnAtuEstoqueTDM, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnAtuEstoqueTDMClick(); }); });
}

void TFormSupImportMovEcfMFD::FormShow()
{
    TFormConfRelat2::FormShow();
    LimparCampos();
}

void TFormSupImportMovEcfMFD::btnArqClick()
{
    const QString arq = Dialogos::SelecionaArquivo(S("Seleção do Arquivo MFD"), S("Arquivos (*.txt *.TXT);;Todos (*)"),
                                                   QFileInfo(edtArq->text().trimmed()).absolutePath());
    if (!arq.isEmpty()) edtArq->setText(arq);
}

void TFormSupImportMovEcfMFD::ProcessarRelat()
{
    if (tdm_ImportaArquivo(edtArq->text().trimmed())) MsgInformacao(S("Importação concluída com sucesso."));
}

void TFormSupImportMovEcfMFD::btnAtuEstoqueTDMClick()
{
    const QString arq = edtArq->text().trimmed();
    if (arq.isEmpty() || !QFileInfo(arq).isFile()) Aviso(S("Arquivo informado no caminho abaixo não encontrado."));
    if (!pergunta(S("Confirma atualização do Estoque dos itens discriminados no arquivo informado?"))) return;
    tdm_AtualizaEstoque(arq);
}
