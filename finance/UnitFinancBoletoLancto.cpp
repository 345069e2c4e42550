#include "finance/UnitFinancBoletoLancto.h"

#include "finance/rotinas/DadosBoletos.h"

#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

EmissorEtiquetas &emissor()
{
    static EmissorEtiquetas f;
    return f;
}

[[maybe_unused]] QString dinheiro(Currency c) { return QStringLiteral("R$ ") + CurrToStr2(c); }

}  // namespace

void SetEmissorEtiquetas(EmissorEtiquetas f) { emissor() = std::move(f); }

TFormFinancBoletoLancto::TFormFinancBoletoLancto(QWidget *parent) : TFormConfRelat(parent)
{
    setObjectName(QStringLiteral("FormFinancBoletoLancto"));
    setWindowTitle(QStringLiteral("Lançamento de Boleto"));
    setPergunta(QString());
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *form = new QFormLayout();
    edtNumero = NovoEdit(p, "edtNumero", 6);
    edtNumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtNumero));
    edtRefcia = NovoEdit(p, "edtRefcia");
    edtEmissao = NovoControle<TEditDate>(p, "edtEmissao");
    edtVencto = NovoControle<TEditDate>(p, "edtVencto");
    edtTaxa = NovoControle<TEditNum>(p, "edtTaxa");
    edtTaxa->SetPrefixo(QStringLiteral("R$ "));
    edtValor = NovoControle<TEditNum>(p, "edtValor");
    edtValor->SetPrefixo(QStringLiteral("R$ "));
    edtResp = NovoEdit(p, "edtResp", 6);
    edtResp->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtResp));
    edtResp->installEventFilter(this);
    lblNome = NovoRotulo(p, "lblNome");
    lblCpfCgc = NovoRotulo(p, "lblCpfCgc");
    lblEndereco = NovoRotulo(p, "lblEndereco");
    lblBairro = NovoRotulo(p, "lblBairro");
    lblCidade = NovoRotulo(p, "lblCidade");
    lblEstado = NovoRotulo(p, "lblEstado");
    lblCep = NovoRotulo(p, "lblCep");
    LinhasDeFormulario(form, {{QStringLiteral("Cliente:"), edtResp},
                              {QString(), lblNome},
                              {QStringLiteral("CPF/CNPJ:"), lblCpfCgc},
                              {QStringLiteral("Endereço:"), lblEndereco},
                              {QStringLiteral("Bairro:"), lblBairro},
                              {QStringLiteral("Cidade:"), lblCidade},
                              {QStringLiteral("UF:"), lblEstado},
                              {QStringLiteral("CEP:"), lblCep},
                              {QStringLiteral("Documento:"), edtNumero},
                              {QStringLiteral("Referência:"), edtRefcia},
                              {QStringLiteral("Emissão:"), edtEmissao},
                              {QStringLiteral("Vencimento:"), edtVencto},
                              {QStringLiteral("Taxa:"), edtTaxa},
                              {QStringLiteral("Valor:"), edtValor}});
    lay->addLayout(form);

    auto *credito = new QGroupBox(QStringLiteral(" Crédito "), p);
    auto *g = new QGridLayout(credito);
    int col = 0;
    for (auto par : {std::pair{"Limite:", &lblLimite}, std::pair{"Vencido:", &lblVencido}, std::pair{"Vencer:", &lblVencer},
                     std::pair{"Total:", &lblTotal}, std::pair{"Disponível:", &lblDisponivel}}) {
        g->addWidget(new QLabel(QString::fromUtf8(par.first), credito), 0, col);
        *par.second = new QLabel(credito);
        (*par.second)->setObjectName(QStringLiteral("lbl") + QString::fromUtf8(par.first).chopped(1).replace(QStringLiteral("í"), QStringLiteral("i")));
        g->addWidget(*par.second, 1, col++);
    }
    lay->addWidget(credito);
    auto *op = new QFormLayout();
    boxOp = NovoControle<QComboBox>(p, "boxOp");
    op->addRow(QStringLiteral("Selecione a Opção:"), boxOp);
    lay->addLayout(op);
    lay->addStretch();
}

void PreencheLayoutsReceber(QComboBox *box)
{
    box->clear();
    TQuery q;
    fin_LayoutsDeBoleto(q);
    for (q.First(); !q.Eof(); q.Next())
        box->addItem(QString::number(q.FieldByName(QStringLiteral("codigo")).AsInteger()) + QStringLiteral(".") +
                         q.FieldByName(QStringLiteral("nome")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("codigo")).AsInteger());
    if (box->count() > 0) box->setCurrentIndex(0);
}

bool TFormFinancBoletoLancto::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtResp && SaidaDoControle(e)) ExecutaProtegido([this] { edtRespExit(); });
    return TFormConfRelat::eventFilter(o, e);
}

void TFormFinancBoletoLancto::FormShow()
{
    TFormConfRelat::FormShow();
    PreencheLayoutsReceber(boxOp);
    NovoLancamento();
}

void TFormFinancBoletoLancto::NovoLancamento()
{
    LimparCampos();
    for (QLabel *l : {lblNome, lblCpfCgc, lblEndereco, lblBairro, lblCidade, lblEstado, lblCep}) l->clear();
    for (QLabel *l : {lblVencido, lblVencer, lblTotal, lblDisponivel}) l->setText(QStringLiteral("0,00"));
    lblLimite->setText(QStringLiteral("0,00"));
    respMostrado_ = 0;
    edtResp->setFocus();
}

void TFormFinancBoletoLancto::edtRespExit()
{
    int cod = StrToInt2(edtResp->text());
    if (cod > 0 && cod == respMostrado_)
        return;
    const auto limpa = [this] {
        respMostrado_ = 0;
        for (QLabel *l : {lblNome, lblCpfCgc, lblEndereco, lblBairro, lblCidade, lblEstado, lblCep}) l->clear();
    };
    // the customers' look-up: an empty or unknown code opens its window
    if (TTabela *modelo = Dados().Modelo(QStringLiteral("tPessoa"))) {
        if (!SQL_Browser(*modelo, edtResp->text(), QStringLiteral("CODIGO;NOME"), {edtResp, lblNome})) {
            limpa();
            Abort();
        }
        cod = SQL_BrowserResultado().FieldByName(QStringLiteral("codigo")).AsInteger();
        edtResp->setText(QString::number(cod));
    } else if (cod <= 0) {
        return;
    }
    tPessoaFinanc p;
    if (!p.Carrega(cod)) {
        limpa();
        MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    }
    lblNome->setText(p.nome);
    lblCpfCgc->setText(p.cpfCgc);
    lblEndereco->setText(p.endereco);
    lblBairro->setText(p.bairro);
    lblCidade->setText(p.cidade);
    lblEstado->setText(p.uf);
    lblCep->setText(p.cep);
    ChecarCreditoCliente(cod);
    const tConsultaCreditoCliente &c = ConsultaCreditoCliente();
    const Currency total = c.VencidoCliente + c.AVencerCliente;
    lblLimite->setText(CurrToStr2(p.limite));
    lblVencido->setText(CurrToStr2(c.VencidoCliente));
    lblVencer->setText(CurrToStr2(c.AVencerCliente));
    lblTotal->setText(CurrToStr2(total));
    lblDisponivel->setText(CurrToStr2(p.limite - total));
    respMostrado_ = cod;
    edtVencto->SetData(QDate::currentDate().addDays(p.diasVnd != 0 ? p.diasVnd : tConfig::PdvNDias()));
}

void TFormFinancBoletoLancto::ProcessarRelat()
{
    VerificaEdits({edtNumero, edtResp, edtEmissao, edtVencto, edtValor},
                  {QStringLiteral("Documento"), QStringLiteral("Cliente"), QStringLiteral("Emissão"),
                   QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    const QString docto = QStringLiteral("NT-") + QStringLiteral("%1").arg(StrToInt2(edtNumero->text()), 6, 10, QLatin1Char('0'));
    const int resp = StrToInt2(edtResp->text());
    if (AchaDocto(docto, QStringLiteral("1"), QString::number(resp), QStringLiteral("AB"), QStringLiteral("R")))
        MsgAlertaAborta(QStringLiteral("Documento já cadastrado."));
    int codigo = 0;
    {
        TransacaoSql t;
        try {
            MsgStatus(QStringLiteral("Aguarde, salvando os dados..."));
            codigo = SQL_PegaNumero(QStringLiteral("RECEBER"));
            const Currency taxa = edtTaxa->Valor(), valor = edtValor->Valor();
            SQL_Executa(QStringLiteral("INSERT INTO receber (codigo, docto, parcela, resp, posicao, emissao, vencto, taxa, valor, "
                                       "valorab, dtstatus, portador, useratu, processo, codfil) VALUES (:c, :d, '1', :r, 'AB', "
                                       ":e, :v, :t, :val, :ab, :s, :p, :u, 0, :f)"),
                        {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), docto}, {QStringLiteral("r"), resp},
                         {QStringLiteral("e"), QDateTime(edtEmissao->Data(), QTime(0, 0))},
                         {QStringLiteral("v"), QDateTime(edtVencto->Data(), QTime(0, 0))},
                         {QStringLiteral("t"), QVariant::fromValue(taxa)}, {QStringLiteral("val"), QVariant::fromValue(valor)},
                         {QStringLiteral("ab"), QVariant::fromValue(taxa + valor)}, {QStringLiteral("s"), AgoraServidor()},
                         {QStringLiteral("p"), tConfig::Inteiro(QStringLiteral("PORTCC"))},
                         {QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("f"), SessaoAtual().codFilial}});
            MsgStatus();
            t.Confirma();
        } catch (...) {
            MsgStatus();
            t.Cancela(true);
            MsgAlerta(QStringLiteral("Não foi possível finalizar o lançamento."));
            throw;
        }
    }
    ultimo_ = codigo;
    if (boxOp->count() > 0) {
        if (emissor())
            emissor()(QStringLiteral("R"), {codigo}, boxOp->currentData().toInt());
        else
            MsgAlerta(QStringLiteral("Função indisponível neste momento."));
    }
    InformarRefciaReceber(codigo);
    NovoLancamento();
}
