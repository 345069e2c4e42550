/*
 * Edits one branch on two pages, with the base register moving the plain columns between the table
 * and the edits. The code here handles what falls outside that: the names beside the city and bank
 * codes, the state registration, the minimum values that depend on settings, and the two secrets.
 * Scrolling to a record refills all of these after the base has filled its edits. On saving, the
 * checks in ProcBeforePost run first and the secrets are written last, under the branch's own key.
 */
#include "registers/pessoas/UnitRegFiliais.h"

#include "registers/dados/Produtos.h"

#include "frame/config/Config.h"
#include "frame/config/Segredos.h"
#include "frame/controls/Edits.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "nfe_xml/nfAuxiliar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

TFormRegFiliais::TFormRegFiliais(QWidget *parent) : TFormReg(parent)
{
    setWindowTitle(QStringLiteral("Filial"));
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->setContentsMargins(0, 0, 0, 0);
    auto *paginas = new QTabWidget(pnlCampos());
    lay->addWidget(paginas);
    auto *principal = new QWidget(paginas);
    auto *g = new QGridLayout(principal);
    // the digits-only edits are as wide as their length
    auto digitos = [](QLineEdit *e) {
        // The width follows the length limit, so setMaxLength must come first: 6 digits give 40 +
        // 60 = 100 pixels, 4 digits give 80.
        e->setMaximumWidth(40 + 10 * e->maxLength());
        // "\d*" also accepts an empty text, so a code can be cleared; the edit owns its validator.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
        return e;
    };
    auto edit = [principal](const char *nome, int maximo) { return NovoEdit(principal, nome, maximo); };
    auto S = [](const char *t) { return QString::fromUtf8(t); };
    int linha = 0;
    // linha is not advanced here, so the code and the "Filial Inativada" box share the first row.
    LinhaDeGrade(g, principal, linha, {{S("Código:"), {edtCODIGO = NovoPainel(principal, "edtCODIGO")}}});
    LinhaDeGrade(g, principal, linha++, {{QString(), {edtINATIVO = NovaCaixa(principal, "edtINATIVO", S("Filial Inativada"))}}}, 3);
    LinhaDeGrade(g, principal, linha++, {{S("Razão Social:"), {edtNOME = edit("edtNOME", 80)}, 3}});
    LinhaDeGrade(g, principal, linha++,
                 {{S("Fantasia:"), {edtFANTASIA = edit("edtFANTASIA", 30)}}, {S("Sigla:"), {edtSIGLA = edit("edtSIGLA", 8)}}});
    LinhaDeGrade(g, principal, linha++,
                 {{S("CNPJ:"), {edtCNPJ = NovoControle<TEditCGC>(principal, "edtCNPJ")}},
                  {S("Inscrição Estadual:"), {getInsc = edit("getInsc", 20)}}});
    LinhaDeGrade(g, principal, linha++,
                 {{S("Inscrição Municipal:"), {edtINSCM = edit("edtINSCM", 18)}}, {S("Suframa:"), {edtSUFRAMA = edit("edtSUFRAMA", 9)}}});
    LinhaDeGrade(g, principal, linha++, {{S("Endereço:"), {edtENDERECO = edit("edtENDERECO", 40)}, 3}});
    LinhaDeGrade(g, principal, linha++,
                 {{S("Número:"), {edtNUMERO = digitos(edit("edtNUMERO", 6))}}, {S("Complemento:"), {edtCOMPLEM = edit("edtCOMPLEM", 10)}}});
    LinhaDeGrade(g, principal, linha++,
                 {{S("Bairro:"), {edtBAIRRO = edit("edtBAIRRO", 30)}}, {S("CEP:"), {edtCep = edit("edtCep", 10)}}});
    // The mask fixes the point and the hyphen, and with its 8 digits fills exactly the 10
    // characters allowed above.
    edtCep->setInputMask(QStringLiteral("99.999-999;_"));
    // The user types the city's code; the two panels show its name and state. pnlUF is more than
    // decoration, since ProcBeforePost validates the state registration against it.
    LinhaDeGrade(g, principal, linha++,
                 {{S("Cidade:"),
                   {edtCidade = digitos(edit("edtCidade", 6)), pnlCidade = NovoPainel(principal, "pnlCidade"),
                    pnlUF = NovoPainel(principal, "pnlUF")}}});
    LinhaDeGrade(g, principal, linha++,
                 {{S("Telefone:"), {edtFONE = edit("edtFONE", 17)}}, {S("Fax:"), {edtFAX = edit("edtFAX", 17)}}});
    LinhaDeGrade(g, principal, linha++, {{S("E-Mail:"), {edtEMAIL = edit("edtEMAIL", 60)}, 3}});
    LinhaDeGrade(g, principal, linha++,
                 {{S("Regime Tributário:"),
                   {edtENQUADFISCO = NovaLista(principal, "edtENQUADFISCO",
                                               {S("1.Simples"), S("2.Lucro Presumido"), S("3.Lucro Real")}),
                    edtMEI = NovaCaixa(principal, "edtMEI", S("MEI"))}}});
    LinhaDeGrade(g, principal, linha++,
                 {{S("Banco Padrão p/ Boletos:"), {edtBancoBol = digitos(edit("edtBancoBol", 4)), pnlBanco = NovoPainel(principal, "pnlBanco")}, 2}});
    LinhaDeGrade(g, principal, linha++, {{QString(), {edtEXPAFV = NovaCaixa(principal, "edtEXPAFV", S("Habilita Filial no AFV"))}, 3}}, 1);
    paginas->addTab(principal, QStringLiteral("Principal"));

    auto *adicionais = new QWidget(paginas);
    auto *la = new QVBoxLayout(adicionais);
    auto *fiscal = new QGroupBox(QStringLiteral("Físcal"), adicionais);
    auto *lf = new QVBoxLayout(fiscal);
    edtBLOCOK = new QCheckBox(QStringLiteral("Controle da Produção e do Estoque no Arquivo de SPED ( Bloco K )."), fiscal);
    edtBLOCOK->setObjectName(QStringLiteral("edtBLOCOK"));
    lf->addWidget(edtBLOCOK);
    la->addWidget(fiscal);
    auto *minimos = new QGroupBox(QStringLiteral("Valor Mínimo para Pedidos de Venda Por Espécie"), adicionais);
    auto *lm = new QGridLayout(minimos);
    // Adds one row to the grid: caption, amount in reais with two decimals and no negatives, and
    // what the minimum applies to. The edits are named after their columns so that the base
    // register handles them.
    auto moeda = [&](const char *nome, const char *rotuloTexto, const char *sufixo, int l) {
        auto *e = NovoControle<TEditNum>(minimos, nome);
        e->SetDecimais(2);
        e->SetNegativo(false);
        e->SetPrefixo(QStringLiteral("R$ "));
        lm->addWidget(new QLabel(QString::fromUtf8(rotuloTexto), minimos), l, 0);
        lm->addWidget(e, l, 1);
        lm->addWidget(new QLabel(QString::fromUtf8(sufixo), minimos), l, 2);
        return e;
    };
    edtVALOR_MIN_CC = moeda("edtVALOR_MIN_CC", "Carteira:", "por parcela", 0);
    edtVALOR_MIN_BO = moeda("edtVALOR_MIN_BO", "Boleto:", "por parcela", 1);
    edtVALOR_MIN_CH = moeda("edtVALOR_MIN_CH", "Cheque:", "por parcela", 2);
    edtVALOR_MIN_CT = moeda("edtVALOR_MIN_CT", "Cartão:", "por parcela", 3);
    edtVALOR_MIN_CR = moeda("edtVALOR_MIN_CR", "Crédito:", "no total", 4);
    la->addWidget(minimos);
    // The NFC-e secrets of the branch live in the secrets store, not in the
    // table: typed here masked, shown only as dots.
    auto *nfce = new QGroupBox(QStringLiteral("NFC-e (guardados no arquivo de segredos)"), adicionais);
    auto *ln = new QGridLayout(nfce);
    // The names start with "seg" to keep these edits out of the base register's reach;
    // mostraSegredos fills them and gravaSegredos stores them.
    auto segredo = [&](const char *nome, const char *rotuloTexto, int maximo, int l) {
        auto *e = new QLineEdit(nfce);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(maximo);
        e->setEchoMode(QLineEdit::Password);
        ln->addWidget(new QLabel(QString::fromUtf8(rotuloTexto), nfce), l, 0);
        ln->addWidget(e, l, 1);
        return e;
    };
    segTokenNFCe = segredo("segTokenNFCe", "Token (CSC):", 36, 0);
    segCertPin = segredo("segCertPin", "PIN do certificado A3:", 20, 1);
    la->addWidget(nfce);
    la->addStretch();
    paginas->addTab(adicionais, QStringLiteral("Adiconais"));

    // editingFinished comes from the user leaving the edit or pressing Enter, not from setText.
    // Moving to another record therefore does not run these lookups, and cliDtSetAfterScroll has
    // to fill the panels itself.
    connect(edtCidade, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtCidadeExit(); }); });
    connect(edtBancoBol, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtBancoBolExit(); }); });

    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tFiliais")), QStringLiteral("CODIGO"));
    // INSCEST is listed although no edit carries that name: its value comes from getInsc through
    // ProcSetValueFields.
    ExigeColunasRotuladas({{"CNPJ", "CNPJ"}, {"INSCEST", "Inscrição Estadual"}, {"ENDERECO", "Endereço"}, {"NUMERO", "Número"},
                           {"BAIRRO", "Bairro"}, {"CIDADE", "Cidade"}, {"CEP", "CEP"}});
}

void TFormRegFiliais::FormShow()
{
    // These four calls go with the four Proc overrides below and come before the base show step.
    SetBeforePost();
    SetAfterEdit();
    SetModeIns();
    SetValueFields();
    TFormReg::FormShow();
    // the show step runs once per form: one plain connection
    connect(edtEMAIL, &QLineEdit::textEdited, edtEMAIL, [this](const QString &t) {
        // textEdited is emitted for typing only, so the setText here does not call this handler
        // again. The text is replaced only when it holds a capital, because setText also moves the
        // cursor to the end.
        if (t != t.toLower())
            edtEMAIL->setText(t.toLower());
    });
}

// Loads both secrets of the current branch, or those kept under branch 0 when there is no record.
// The edits must be overwritten on every scroll: a value left from the former branch would differ
// from the stored one and gravaSegredos would save it under the wrong branch.
void TFormRegFiliais::mostraSegredos()
{
    const TTabela &ds = cliDtSet();
    const int filial = ds.Active() && !ds.IsEmpty() ? ds.FieldByName(QStringLiteral("CODIGO")).AsInteger() : 0;
    segTokenNFCe->setText(LeSegredoFilial(QStringLiteral("TOKEN_NFCE"), filial));
    segCertPin->setText(LeSegredoFilial(QStringLiteral("CERT_PIN"), filial));
}

void TFormRegFiliais::cliDtSetAfterScroll()
{
    // The base goes first because the lookups below read the codes it has just put in edtCidade
    // and edtBancoBol.
    TFormReg::cliDtSetAfterScroll();
    mostraSegredos();
    const TTabela &ds = cliDtSet();
    const bool tem = ds.Active() && !ds.IsEmpty();
    getInsc->setText(tem ? ds.FieldByName(QStringLiteral("INSCEST")).AsString().trimmed() : QString());
    pnlCidade->setText(tem ? Cadastro_TextoDoCodigoDigitado(QStringLiteral("cidades"), QStringLiteral("nome"), edtCidade->text()) : QString());
    pnlUF->setText(tem ? Cadastro_TextoDoCodigoDigitado(QStringLiteral("cidades"), QStringLiteral("uf"), edtCidade->text())
                       : QString());
    // An empty code and "0" both mean no default bank and are shown as " Nenhum" without a lookup.
    const QString banco = edtBancoBol->text().trimmed();
    pnlBanco->setText(!tem ? QString()
                      : banco.isEmpty() || banco == u"0"
                          ? QStringLiteral(" Nenhum")
                          : Cadastro_TextoDoCodigoDigitado(QStringLiteral("chpagb"), QStringLiteral("nome"), banco));
}

void TFormRegFiliais::edtCidadeExit()
{
    // Columns and targets pair by position: CODIGO goes to edtCidade, NOME to pnlCidade and UF to
    // pnlUF.
    reg_Browser(*Dados().Modelo(QStringLiteral("tCidades")), edtCidade->text(),
                {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UF")}, {edtCidade, pnlCidade, pnlUF});
}

void TFormRegFiliais::edtBancoBolExit()
{
    // Code 0 stands for no bank, so it must not reach the lookup.
    if (edtBancoBol->text().trimmed() == u"0") {
        pnlBanco->setText(QStringLiteral(" Nenhum"));
        return;
    }
    BuscaNomeDoCodigo("tChPagB", edtBancoBol, pnlBanco);
}

void TFormRegFiliais::habilitaValoresMinimos()
{
    // Only the exact text "TRUE" switches a kind on; any other value leaves it off.
    const auto liga = [](const char *chave) { return LeConfig(QString::fromLatin1(chave)) == u"TRUE"; };
    // One setting governs both boleto and carteira. With AtAtivarValorMinCT alone at "TRUE", the
    // card edit is enabled and the other four are disabled and zeroed.
    const bool bocc = liga("AtAtivarValorMinBOCC");
    const QList<QPair<TEditNum *, bool>> edits = {
        {edtVALOR_MIN_BO, bocc}, {edtVALOR_MIN_CC, bocc}, {edtVALOR_MIN_CT, liga("AtAtivarValorMinCT")},
        {edtVALOR_MIN_CH, liga("AtAtivarValorMinCH")}, {edtVALOR_MIN_CR, liga("AtAtivarValorMinCR")}};
    for (const auto &e : edits) {
        e.first->setEnabled(e.second);
        if (!e.second)
            e.first->SetValor(Currency());
    }
}

void TFormRegFiliais::ProcIns()
{
    // Applied when an insert or an edit starts, not while browsing, so a stored minimum whose
    // setting is now off is still displayed until the record is edited.
    habilitaValoresMinimos();
    // Cleared so that a new branch does not inherit the token and PIN of the branch shown before.
    segTokenNFCe->clear();
    segCertPin->clear();
}
void TFormRegFiliais::ProcAfterEdit() { habilitaValoresMinimos(); }

void TFormRegFiliais::ProcSetValueFields()
{
    const QString ie = getInsc->text().trimmed();
    // A blank registration is passed on as an empty QVariant, not as an empty string.
    cliDtSet().FieldByName(QStringLiteral("INSCEST")).SetValue(ie.isEmpty() ? QVariant() : QVariant(ie));
}

void TFormRegFiliais::ProcBeforePost()
{
    // The checks come before gravaSegredos, so a refused record leaves the secrets store
    // untouched.
    VerificaEdits({edtCidade, getInsc}, {QStringLiteral("Cidade"), QStringLiteral("Inscrição Estadual")});
    if (!nfe::IEValida(getInsc->text().trimmed(), pnlUF->text().trimmed().toUpper(), true)) {
        getInsc->setFocus();
        Aviso(QStringLiteral("Inscrição Estadual informada é inválida."));
    }
    gravaSegredos();
}

void TFormRegFiliais::gravaSegredos()
{
    // the key is given before this step, also to a new branch
    const int filial = cliDtSet().FieldByName(QStringLiteral("CODIGO")).AsInteger();
    // The names must match those read in mostraSegredos, or a saved secret would not be shown
    // again.
    const QList<QPair<const char *, QLineEdit *>> segredos = {{"TOKEN_NFCE", segTokenNFCe}, {"CERT_PIN", segCertPin}};
    for (const auto &[nome, edit] : segredos) {
        const QString chave = QString::fromLatin1(nome), valor = edit->text().trimmed();
        // An unchanged secret is not written, so a store that cannot be written does not block a
        // save that only alters, say, the address. An emptied edit does differ from a stored
        // secret and is written as an empty value.
        if (valor == LeSegredoFilial(chave, filial)) continue;
        if (!GravaSegredoFilial(chave, filial, valor)) {
            const QString problema = ProblemaSegredos();
            edit->setFocus();
            Aviso(QStringLiteral("Não foi possível gravar no arquivo de segredos %1.").arg(ArquivoSegredos()) +
                  (problema.isEmpty() ? QString() : u'\n' + problema));
        }
    }
}
