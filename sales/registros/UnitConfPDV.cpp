/*
 * Edits the PDV section of the local settings file through a dialog whose control names double as
 * keys. The constructor records each setting control in controles_; carrega fills those controls
 * from the file, and btnSalvarClick walks the same list to write them back. A setting is therefore
 * added by creating one control through the constructor's helpers. FormShow clears the form before
 * loading, and nothing reaches the disk until the user confirms the save.
 */
#include "sales/registros/UnitConfPDV.h"

#include "frame/config/Ini.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "registers/dados/Comprovante.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString secaoPdv = QStringLiteral("PDV");

}  // namespace

TFormConfPDV::TFormConfPDV(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormConfPDV"));
    setWindowTitle(QStringLiteral("Configuração PDV (Local)"));
    // With only the title hint set, the window has no close button in its title bar; the user
    // leaves through Salvar or Cancelar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *raiz = new QVBoxLayout(this);
    auto *colunas = new QHBoxLayout;
    raiz->addLayout(colunas);
    auto *esquerda = new QVBoxLayout, *direita = new QVBoxLayout;
    colunas->addLayout(esquerda);
    colunas->addLayout(direita);

    // The one way into controles_. A widget that skips it is neither loaded nor saved, and the
    // name given here decides the key in the file, so renaming a control orphans the value already
    // stored.
    const auto registra = [this](QWidget *w, const char *nome) {
        w->setObjectName(QString::fromLatin1(nome));
        controles_ << w;
        return w;
    };
    // A digitos above zero limits the field to that many digits, empty included: 9 gives the
    // pattern \d{0,9}. Zero leaves the field without a validator.
    const auto edit = [&](QWidget *pai, const char *nome, bool maiusculas, int digitos = 0) {
        auto *e = new QLineEdit(pai);
        registra(e, nome);
        if (digitos > 0)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digitos)), e));
        // paths and names keep the case they are typed in
        if (!maiusculas)
            TFormPadrao::MantemCaixa(e);
        return e;
    };
    // The text of the chosen item is what gets stored, not its position. Items may be reordered,
    // but a reworded one no longer matches files already saved, and the first item is the fallback
    // when loading.
    const auto lista = [&](QWidget *pai, const char *nome, const QStringList &itens) {
        auto *c = new QComboBox(pai);
        registra(c, nome);
        c->addItems(itens);
        return c;
    };
    const auto caixa = [&](QWidget *pai, const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto, pai);
        registra(c, nome);
        return c;
    };

    auto *geral = new QFormLayout;
    esquerda->addLayout(geral);
    geral->addRow(QStringLiteral("Nº Caixa:"), edit(this, "edtNCaixa", true, 9));

    auto *balanca = new QGroupBox(QStringLiteral(" Balança "), this);
    auto *fb = new QFormLayout(balanca);
    esquerda->addWidget(balanca);
    fb->addRow(QStringLiteral("Utilizar Balança:"), lista(balanca, "edtBalanca", {QStringLiteral("Sim"), QStringLiteral("Não")}));
    fb->addRow(QStringLiteral("Porta (COMx):"), edit(balanca, "edtPortaBalanca", true));
    edtBitsSegundoBalanca = lista(balanca, "edtBitsSegundoBalanca", {"2400", "4800", "9600"});
    fb->addRow(QStringLiteral("Bits Segundo:"), edtBitsSegundoBalanca);
    edtBitsDadosBalanca = lista(balanca, "edtBitsDadosBalanca", {"8", "7", "6", "5"});
    fb->addRow(QStringLiteral("Bits Dados:"), edtBitsDadosBalanca);
    edtParidadeBalanca = lista(balanca, "edtParidadeBalanca", {"Even", "Odd", "None", "Mark", "Space"});
    fb->addRow(QStringLiteral("Paridade:"), edtParidadeBalanca);
    edtBalancaDll = lista(balanca, "edtBalancaDll", {"P05", "pcScale", "Filizola (CS)", "Urano(UDC)"});
    fb->addRow(QStringLiteral("Método Acesso:"), edtBalancaDll);
    // activated fires on a choice by the user, not on setCurrentIndex, which is why carrega calls
    // edtBalancaDllClick itself.
    connect(edtBalancaDll, QOverload<int>::of(&QComboBox::activated), this,
            [this] { ExecutaProtegido([this] { edtBalancaDllClick(); }); });
    fb->addRow(QStringLiteral("Avançar Decimais:"), lista(balanca, "edtNDecimaisBalanca", {"0", "1", "2", "3", "4"}));

    auto *logos = new QFormLayout;
    esquerda->addLayout(logos);
    logos->addRow(QStringLiteral("Logotipo para PDV (Turno 1):"), edit(this, "edtLogoPdv", false));
    logos->addRow(QStringLiteral("Logotipo para PDV (Turno 2):"), edit(this, "edtLogoPdv2", false));

    auto *tef = new QGroupBox(QStringLiteral(" TEF - Configuração "), this);
    auto *ft = new QFormLayout(tef);
    direita->addWidget(tef);
    edtTefDirReq = edit(tef, "edtTefDirReq", false);
    ft->addRow(QStringLiteral("Diretório Requisição:"), edtTefDirReq);
    edtTefDirResp = edit(tef, "edtTefDirResp", false);
    ft->addRow(QStringLiteral("Diretório Resposta:"), edtTefDirResp);
    auto *padrao = new QPushButton(QStringLiteral("Utilizar Config. Padrão"), tef);
    // Named directly instead of through registra, since a button holds no setting.
    padrao->setObjectName(QStringLiteral("btnTefConfigPadrao"));
    AoClicarProtegido(padrao, [this] { btnTefConfigPadraoClick(); });
    ft->addRow(QString(), padrao);
    ft->addRow(caixa(tef, "edtTef", QStringLiteral("Habilitar serviço TEF.")));
    ft->addRow(caixa(tef, "edtTefChq", QStringLiteral("Incluir transação Cheque.")));
    ft->addRow(caixa(tef, "edtTef1ViaReimpressaoVisa", QStringLiteral("Emitir 1 via em Reimpressão Visa.")));
    ft->addRow(caixa(tef, "edtTefDiscado", QStringLiteral("TEF Discado")));
    ft->addRow(QStringLiteral("Funcionalidades:"),
               lista(tef, "edtTef706", {QStringLiteral("0 - Nenhuma"), QStringLiteral("1 - Saque"),
                                        QStringLiteral("2 - Desconto"), QStringLiteral("3 - Ambos")}));
    ft->addRow(caixa(tef, "edtTefCupomResumido", QStringLiteral("Priorizar cupom resumido.")));
    ft->addRow(QStringLiteral("PDV do GetCard"), edit(tef, "edtPDVScope", false));

    auto *cheque = new QGroupBox(QStringLiteral(" Impressora de Cheque "), this);
    auto *fc = new QFormLayout(cheque);
    direita->addWidget(cheque);
    fc->addRow(QStringLiteral("Modelo:"), lista(cheque, "edtPrintCheque", {QStringLiteral("Nenhum"), QStringLiteral("BemaDp32")}));
    fc->addRow(QStringLiteral("Porta (COMx):"), edit(cheque, "edtPrintChequePorta", true));

    auto *outros = new QFormLayout;
    direita->addLayout(outros);
    outros->addRow(QStringLiteral("Teclado:"), lista(this, "edtPdvTeclado", {QStringLiteral("Padrão"), QStringLiteral("Gertec 44 Dis")}));
    outros->addRow(QStringLiteral("Tabela Padrão:"), edit(this, "edtTabPrecoPadrao", true, 6));
    esquerda->addWidget(caixa(this, "edtAlterarDataMovto", QStringLiteral("Permitir informar a data do movimento.")));
    esquerda->addWidget(caixa(this, "edtAberturaDiaAnt",
                              QStringLiteral("Iniciar movimento com saldo em dinheiro do dia anterior.")));
    esquerda->addWidget(caixa(this, "edtChequeRec", QStringLiteral("Incluir registro de Cheque em Recebimento.")));

    raiz->addWidget(new QLabel(QStringLiteral("Impressora Não-Fiscal para emissão de comprovantes:"), this));
    edtPrintNaoFisco = new QComboBox(this);
    registra(edtPrintNaoFisco, "edtPrintNaoFisco");
    // the installed printers; a name typed in is kept as well
    edtPrintNaoFisco->setEditable(true);
    edtPrintNaoFisco->addItems(QPrinterInfo::availablePrinterNames());
    raiz->addWidget(edtPrintNaoFisco);

    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    botoes->addStretch();
    auto *salvar = new QPushButton(QStringLiteral("Salvar"), this);
    salvar->setObjectName(QStringLiteral("btnSalvar"));
    AoClicarProtegido(salvar, [this] { btnSalvarClick(); });
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Closes without touching the file; edits live only in the controls until btnSalvarClick.
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    botoes->addWidget(salvar);
    botoes->addWidget(cancelar);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QString TFormConfPDV::ChaveDoControle(const QWidget *controle)
{
    const QString nome = controle->objectName();
    // The prefix is matched in any case. An empty result means that the control has no key.
    if (!nome.startsWith(QLatin1String("edt"), Qt::CaseInsensitive))
        return QString();
    // Drops the three letters of the prefix: edtTefDirReq is kept under TEFDIRREQ.
    return nome.mid(3).trimmed().toUpper();
}

void TFormConfPDV::FormShow()
{
    // Clearing must come before loading, or it would wipe the values just read. It also means that
    // a key absent from the file leaves its control in the cleared state, not with values from an
    // earlier showing.
    LimparCampos();
    TFormPadrao::FormShow();
    carrega();
}

void TFormConfPDV::carrega()
{
    const IniFile ini = IniFile::carrega(ArquivoPrnConf());
    for (QWidget *w : controles_) {
        const QString chave = ChaveDoControle(w);
        if (!ini.contem(secaoPdv, chave))
            continue;
        const QString valor = ini.valor(secaoPdv, chave);
        if (auto *c = qobject_cast<QCheckBox *>(w)) {
            // Only the exact text TRUE, as btnSalvarClick writes it, ticks the box; "true" or "1"
            // leaves it unticked.
            c->setChecked(valor == QLatin1String("TRUE"));
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            if (c->isEditable()) {
                // The printer name is set as text, so a printer that is not installed at the
                // moment is still shown and is saved again unchanged.
                c->setEditText(valor);
            } else {
                // Matched without regard to case or outer spaces, so " even " selects "Even". A
                // value not in the list falls back to the first item: for the bit rate, 9600 gives
                // index 2, while 19200 matches nothing and gives index 0, which is 2400.
                const QString procura = valor.trimmed().toUpper();
                int escolha = 0;
                for (int i = 0; i < c->count(); ++i)
                    if (c->itemText(i).trimmed().toUpper() == procura) {
                        escolha = i;
                        break;
                    }
                c->setCurrentIndex(escolha);
            }
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->setText(valor);
        } else {
            Alo(QStringLiteral("Não é possível reconhecer valor de configuração para %1.").arg(w->objectName()));
        }
    }
    // the serial settings follow the method that was loaded
    edtBalancaDllClick();
}

void TFormConfPDV::edtBalancaDllClick()
{
    // The comparison is with the item's text, so it must be changed together with the list in the
    // constructor. Every other method leaves the serial settings enabled.
    const bool serial = edtBalancaDll->currentText() != QLatin1String("Urano(UDC)");
    // Disabling affects input only: the three lists stay in controles_ and their texts are still
    // saved.
    for (QWidget *w : {static_cast<QWidget *>(edtBitsSegundoBalanca), static_cast<QWidget *>(edtBitsDadosBalanca),
                       static_cast<QWidget *>(edtParidadeBalanca)})
        w->setEnabled(serial);
}

void TFormConfPDV::btnTefConfigPadraoClick()
{
    // Fills in the two fields only; the paths are stored when the user saves.
    edtTefDirReq->setText(QStringLiteral("C:\\TEF_DIAL\\REQ"));
    edtTefDirResp->setText(QStringLiteral("C:\\TEF_DIAL\\RESP"));
}

void TFormConfPDV::btnSalvarClick()
{
    // A "no" throws before the file is read or written and before accept(), so the dialog is not
    // closed by this method.
    if (!pergunta(QStringLiteral("Dados OK?")))
        throw EAbort();
    const QString arquivo = ArquivoPrnConf();
    // Read again at this point rather than kept from carrega, so the save starts from the file's
    // present content. Only keys that have a control are then replaced; the others go back as they
    // were read.
    IniFile ini = IniFile::carrega(arquivo);
    for (QWidget *w : controles_) {
        QString valor;
        if (auto *c = qobject_cast<QCheckBox *>(w))
            valor = c->isChecked() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        else if (auto *c = qobject_cast<QComboBox *>(w))
            valor = c->currentText();
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            valor = e->text();
        else
            Alo(QStringLiteral("Não é possível reconhecer valor de configuração para %1.").arg(w->objectName()));
        // Uses the same key function as carrega, which keeps reading and writing in step.
        ini.define(secaoPdv, ChaveDoControle(w), valor);
    }
    // a file marked read-only is refused as the point-of-sale program would
    // find it, whoever runs this
    const QFileInfo info(arquivo);
    // True only when the file exists and owner, group and others all lack write permission. A
    // missing file is not read-only, so a first save goes on to grava.
    const bool somenteLeitura = info.exists() && !(info.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    // On a read-only file grava is not even tried. In either failure Aviso leaves the method, so
    // the reloads and accept() below do not run and the entries stay on screen.
    if (somenteLeitura || !ini.grava(arquivo))
        Aviso(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    // These run after the file has been written, so that what they load can include the values
    // just saved.
    CarregaConfigImpressora(false);
    CarregaConfigBalanca();
    accept();
}
