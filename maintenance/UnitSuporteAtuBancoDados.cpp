#include "maintenance/UnitSuporteAtuBancoDados.h"

#include "frame/app/Inicializacao.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"
#include "frame/net/Ftp.h"
#include "maintenance/schema/AtuBancoDados.h"
#include "maintenance/stored/ObjetosBanco.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFormSuporteAtuBancoDados::TFormSuporteAtuBancoDados(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormSuporteAtuBancoDados"));
    setWindowTitle(QStringLiteral("Utilitário para Atualização"));
    auto *corpo = new QVBoxLayout(pnlCampos());
    auto *titulo = NovoTitulo(pnlCampos(), "", QStringLiteral("Utilitário para Atualização da Base de Dados"));
    corpo->addWidget(titulo);
    corpo->addWidget(new QLabel(QStringLiteral("Pressione \"Processar\" para inciar o procedimento."), pnlCampos()));
    for (const char *texto : {"Esta opção verifica o Banco de Dados para atualização de componentes nativos, e que "
                              "não estão contidos na Base de Dados atual.",
                              "É recomendado o uso deste utilitário na estação servidor para fins de melhor "
                              "desempenho na conclusão."}) {
        auto *l = new QLabel(QString::fromUtf8(texto), pnlCampos());
        l->setWordWrap(true);
        corpo->addWidget(l);
    }
    corpo->addStretch();

    btnOK = Controle<QPushButton>(QStringLiteral("btnOK"));
    btnCancelar = Controle<QPushButton>(QStringLiteral("btnCancelar"));
    QWidget *banda = Controle(QStringLiteral("pnlBotoes"));
    lblTabelasInternasOnLine = new QLabel(banda);
    lblTabelasInternasOnLine->setObjectName(QStringLiteral("lblTabelasInternasOnLine"));
    if (auto *lay = qobject_cast<QBoxLayout *>(banda->layout()))
        lay->insertWidget(0, lblTabelasInternasOnLine, 1);

    terminaAplicacao = [this] {
        encerrar = true;
        accept();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    };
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

void TFormSuporteAtuBancoDados::ProcessarRelat()
{
    lblTabOnLine(QString(), palette().color(QPalette::WindowText));
    esquema::BancoDados banco(Dados());
    esquema::tAtuBancoDados run(banco);
    run.rotuloOnLine = [this](const QString &t, const QColor &c) { lblTabOnLine(t, c); };
    // the run from this form reloads the on-line tables when the support
    // server answers
    run.internetDisponivel = [] { return InternetDisponivel(); };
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

void InstalaEsquemaNaInicializacao()
{
    tInicializacao::SetCriaBancoNovo([](TDados &d) { CriaBancoNovo(d); });
    tInicializacao::SetAtualizaSchema([] {
        TFormSuporteAtuBancoDados f;
        f.exec();
        // a finished run ends the program: the user starts it again to log in
        if (f.encerrar)
            Abort();
    });
    SetExpressaoEstoqueFilial([](const QString &codfil) {
        TDados *d = DadosAtual();
        if (d && d->motor() == Motor::SQLite)
            return QStringLiteral(" (SELECT * FROM function_estoque_auxiliar WHERE FUNC_CODFIL = %1) ").arg(codfil);
        return QStringLiteral("function_estoque_auxiliar(%1)").arg(codfil);
    });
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
