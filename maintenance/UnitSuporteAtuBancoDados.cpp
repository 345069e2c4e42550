#include "maintenance/UnitSuporteAtuBancoDados.h"

#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "maintenance/schema/AtuBancoDados.h"
#include "maintenance/stored/ObjetosBanco.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFormSuporteAtuBancoDados::TFormSuporteAtuBancoDados(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSuporteAtuBancoDados"));
    setWindowTitle(QStringLiteral("Utilitário para Atualização"));
    auto *raiz = new QVBoxLayout(this);

    auto *titulo = new QLabel(QStringLiteral("Utilitário para Atualização da Base de Dados"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    raiz->addWidget(titulo);
    raiz->addWidget(new QLabel(QStringLiteral("Pressione \"Processar\" para inciar o procedimento."), this));

    auto *corpo1 = new QLabel(QStringLiteral("Esta opção verifica o Banco de Dados para atualização de componentes "
                                             "nativos, e que não estão contidos na Base de Dados atual."),
                              this);
    corpo1->setWordWrap(true);
    auto *corpo2 = new QLabel(QStringLiteral("É recomendado o uso deste utilitário na estação servidor para fins de "
                                             "melhor desempenho na conclusão."),
                              this);
    corpo2->setWordWrap(true);
    raiz->addWidget(corpo1);
    raiz->addWidget(corpo2);
    raiz->addStretch();

    auto *botoes = new QHBoxLayout;
    lblTabelasInternasOnLine = new QLabel(this);
    lblTabelasInternasOnLine->setObjectName(QStringLiteral("lblTabelasInternasOnLine"));
    btnOK = new QPushButton(QStringLiteral("Processar"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(lblTabelasInternasOnLine, 1);
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);

    connect(btnOK, &QPushButton::clicked, this, &TFormSuporteAtuBancoDados::processarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    terminaAplicacao = [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); };
    lblTabOnLine(QString(), palette().color(QPalette::WindowText));
}

TFormSuporteAtuBancoDados::~TFormSuporteAtuBancoDados() = default;

void TFormSuporteAtuBancoDados::lblTabOnLine(const QString &texto, const QColor &cor)
{
    lblTabelasInternasOnLine->setText(texto.trimmed());
    QPalette p = lblTabelasInternasOnLine->palette();
    p.setColor(QPalette::WindowText, cor);
    lblTabelasInternasOnLine->setPalette(p);
}

void TFormSuporteAtuBancoDados::processarClick()
{
    if (!Dados().Conectado())
        SQL_Conectar();
    btnOK->setEnabled(false);
    btnCancelar->setEnabled(false);
    try {
        if (pergunta(QStringLiteral("Dados OK?"))) {
            MsgStatus(QStringLiteral("Aguarde, processando..."));
            ProcessarRelat();
        }
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        // the run catches nothing: its first error is shown and the form stays open
        MsgStatus();
        MsgErro(QString::fromUtf8(e.what()));
    }
    btnOK->setEnabled(true);
    btnCancelar->setEnabled(true);
    MsgStatus();
}

void TFormSuporteAtuBancoDados::ProcessarRelat()
{
    lblTabOnLine(QString(), palette().color(QPalette::WindowText));
    esquema::BancoDados banco(Dados());
    esquema::tAtuBancoDados run(banco);
    run.rotuloOnLine = [this](const QString &t, const QColor &c) { lblTabOnLine(t, c); };
    if (preparaExecucao)
        preparaExecucao(run);
    const QString fechamento = BancoVazio(Dados()) ? run.criaBancoNovo() : run.ProcessarRelat();
    Alo(fechamento);
    if (terminaAplicacao)
        terminaAplicacao();
}

bool VersaoPedeAtualizacao(const QString &versao)
{
    return esquema::versaoAteh(versao.trimmed(), QStringLiteral("3.09"));
}

bool BancoVazio(TDados &dados)
{
    esquema::BancoDados banco(dados);
    return !esquema::Catalogo(banco).existeTabela(QStringLiteral("USUARIO"));
}

QString CriaBancoNovo(TDados &dados)
{
    esquema::BancoDados banco(dados);
    esquema::tAtuBancoDados run(banco);
    return run.criaBancoNovo();
}

void InstalaEsquemaNoFrame(TDados &dados)
{
    if (dados.motor() == Motor::SQLite)
        SetExpressaoEstoqueFilial([](const QString &codfil) {
            return QStringLiteral(" (SELECT * FROM function_estoque_auxiliar WHERE FUNC_CODFIL = %1) ").arg(codfil);
        });
    else
        SetExpressaoEstoqueFilial({});
}
