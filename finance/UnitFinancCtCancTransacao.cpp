#include "finance/UnitFinancCtCancTransacao.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"
#include "frame/db/EmTransacao.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFormFinancCtCancTransacao::TFormFinancCtCancTransacao(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancCtCancTransacao"));
    setWindowTitle(QStringLiteral("Contas a Receber - Módulo de Cartão"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *titulo = new QLabel(QStringLiteral("Cancelamento de Cartão por Transação"), p);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    lay->addWidget(titulo);
    lay->addWidget(new QLabel(QStringLiteral("Efetua o cancelamento com base no lançamento, englobando todas as parcelas."), p));
    auto *aviso = new QLabel(QStringLiteral("Atenção Usuários de TEF:"), p);
    aviso->setFont(f);
    lay->addWidget(aviso);
    auto *texto = new QLabel(QStringLiteral("Se os registros foram gerados com base em transação TEF, então o cancelamento deverá "
                                            "ser confirmado junto ao Gerenciador Padrão TEF."), p);
    texto->setWordWrap(true);
    lay->addWidget(texto);
    auto *form = new QFormLayout();
    edtEmissao = new TEditDate(p);
    edtEmissao->setObjectName(QStringLiteral("edtEmissao"));
    edtAutorizacao = NovoEditDigitos(p, "edtAutorizacao", 8);
    edtModalidade = NovoEditDigitos(p, "edtModalidade", 6);
    edtModalidade->installEventFilter(this);
    lblModalidade = new QLabel(p);
    lblModalidade->setObjectName(QStringLiteral("lblModalidade"));
    auto *linhaMod = new QHBoxLayout();
    linhaMod->addWidget(edtModalidade);
    linhaMod->addWidget(lblModalidade, 1);
    form->addRow(QStringLiteral("Emissão:"), edtEmissao);
    form->addRow(QStringLiteral("Autorização:"), edtAutorizacao);
    form->addRow(QStringLiteral("Modalidade:"), linhaMod);
    lay->addLayout(form);
    auto *botoes = new QHBoxLayout();
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), p);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), p);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setVisible(false);
    botoes->addWidget(btnPesquisar);
    botoes->addWidget(btnImprimir);
    botoes->addStretch();
    lay->addLayout(botoes);
    dbGrid = new TDbGrid(p);
    dbGrid->setObjectName(QStringLiteral("dbGrid"));
    lay->addWidget(dbGrid, 1);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnPesquisarClick(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnImprimirClick(); }); });
}

bool TFormFinancCtCancTransacao::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtModalidade && SaidaDoControle(e)) ExecutaProtegido([this] { edtModalidadeExit(); });
    return TFormConfRelat2::eventFilter(o, e);
}

void TFormFinancCtCancTransacao::edtModalidadeExit()
{
    lblModalidade->clear();
    const int cod = StrToInt2(edtModalidade->text());
    if (cod <= 0) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM admc WHERE codigo = :c"), {{QStringLiteral("c"), cod}}, &q);
    if (q.IsEmpty()) MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    lblModalidade->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
}

void TFormFinancCtCancTransacao::btnPesquisarClick()
{
    VerificaEdits({edtEmissao, edtAutorizacao, edtModalidade},
                  {QStringLiteral("Emissão"), QStringLiteral("Autorização"), QStringLiteral("Modalidade")});
    if (edtEmissao->Data() > QDate::currentDate()) MsgAlertaAborta(QStringLiteral("Emissão não pode ser maior que data atual."));
    edtModalidadeExit();
    TQuery &q = Dados().tQry1;
    dbGrid->SetDataSet(nullptr);
    SQL_Consulta(QStringLiteral("SELECT i.codreceber AS codReceber, r.posicao, r.parcela, r.vencto, i.valor, "
                                "CAST(i.coduser AS VARCHAR(6)) || '.' || COALESCE(u.nome, '') AS Usuario "
                                "FROM icartao i JOIN receber r ON r.codigo = i.codreceber AND r.emissao = :e "
                                "LEFT JOIN usuario u ON u.codigo = i.coduser "
                                "WHERE i.autorizacao = :a AND i.admc = :m AND i.posicao = 'F' ORDER BY r.parcela, i.seq"),
                 {{QStringLiteral("e"), QDateTime(edtEmissao->Data(), QTime(0, 0))},
                  {QStringLiteral("a"), edtAutorizacao->text().trimmed()},
                  {QStringLiteral("m"), StrToInt2(edtModalidade->text())}},
                 &q);
    if (q.IsEmpty()) {
        btnImprimir->setVisible(false);
        MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    }
    q.FieldByName(QStringLiteral("codReceber")).SetVisible(false);
    q.FieldByName(QStringLiteral("Usuario")).SetDisplayLabel(QStringLiteral("Usuário"));
    dbGrid->SetDataSet(&q);
    btnImprimir->setVisible(true);
    dbGrid->setFocus();
}

void TFormFinancCtCancTransacao::btnImprimirClick()
{
    TQuery &q = Dados().tQry1;
    if (!q.Active() || q.IsEmpty()) return;
    SQL_Totaliza(QStringLiteral("Listagem de Transações no Cartão em ") + edtEmissao->Data().toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral(" com Autorização nº ") + edtAutorizacao->text().trimmed() + QStringLiteral(".") +
                     QStringLiteral("\n") + QStringLiteral("Modalidade: ") + edtModalidade->text().trimmed() +
                     QStringLiteral(" :: ") + lblModalidade->text(),
                 q, QStringLiteral("VALOR"), QString(), QString());
}

void TFormFinancCtCancTransacao::ProcessarRelat()
{
    TQuery &q = Dados().tQry1;
    if (!q.Active() || q.IsEmpty() || btnImprimir->isHidden()) MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    MsgStatus(QStringLiteral("Inicializando transação..."));
    EmTransacao([&] {
        MsgStatus(QStringLiteral("Processando..."));
        for (q.First(); !q.Eof(); q.Next()) {
            const int rec = q.FieldByName(QStringLiteral("codReceber")).AsInteger();
            const QVariant valor = QVariant::fromValue(q.FieldByName(QStringLiteral("valor")).AsCurrency());
            SQL_Executa(QStringLiteral("UPDATE icartao SET posicao = 'C', coduser = :u WHERE autorizacao = :a AND admc = :m "
                                       "AND codreceber = :r AND valor = :v AND posicao = 'F'"),
                        {{QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("a"), edtAutorizacao->text().trimmed()},
                         {QStringLiteral("m"), StrToInt2(edtModalidade->text())}, {QStringLiteral("r"), rec},
                         {QStringLiteral("v"), valor}});
            SQL_Executa(QStringLiteral("UPDATE receber SET valorab = valorab - :v WHERE codigo = :r"),
                        {{QStringLiteral("v"), valor}, {QStringLiteral("r"), rec}});
            // nothing left to receive: the receivable is closed, not left open at 0
            SQL_Executa(QStringLiteral("UPDATE receber SET posicao = 'CA', dtstatus = :s, useratu = :u "
                                       "WHERE codigo = :r AND posicao = 'AB' AND valorab <= 0"),
                        {{QStringLiteral("s"), QDateTime::currentDateTime()}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                         {QStringLiteral("r"), rec}});
        }
        MsgStatus(QStringLiteral("Aplicando commit..."));
    });
    reinicia();
}

void TFormFinancCtCancTransacao::reinicia()
{
    dbGrid->SetDataSet(nullptr);
    Dados().tQry1.Close();
    edtEmissao->Limpa();
    edtAutorizacao->clear();
    edtModalidade->clear();
    lblModalidade->clear();
    btnImprimir->setVisible(false);
}
