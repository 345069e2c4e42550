#include "maintenance/reparos/BotoesReparos.h"

#include "maintenance/scripts/ScriptsFiscais.h"
#include "maintenance/scripts/ScriptsGerencial.h"
#include "maintenance/scripts/ScriptsVendas.h"
#include "maintenance/reparos/UnitLimpaBanco.h"
#include "maintenance/reparos/UnitScripts.h"

#include "frame/forms/AbrirForm.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

void InstalaScriptsReparos(TFormScripts &form)
{
    TFormScripts *f = &form;
    const auto status = [f](const QString &t) { f->Status(t); };

    form.DefineScript(QStringLiteral("btnPlaconDefault"), [status] {
        PassaFalhaDoScript([&] { MontaPlanoContasPadrao(status); });
        Alo(QStringLiteral("Concluído."));
    });
    form.DefineScript(QStringLiteral("btnPlanosDeConta"), [] {
        const QString arquivo = TFormScripts::CaminhoArquivoCsv();
        if (arquivo.trimmed().isEmpty()) return;
        const QStringList linhas = LinhasDoArquivoPlano(arquivo);
        if (!pergunta(QStringLiteral("Esse procedimento irá apagar qualque registro de conta no Plano de Contas atual. CONFIRMA?")))
            return;
        PassaFalhaDoScript([&] { ImportaPlanoContas(linhas); });
    });
    form.DefineScript(QStringLiteral("btnSaldoCxGerencial"), [f] {
        if (!RazaoParaScriptsInstalada()) Aviso(QStringLiteral("Função indisponível neste momento."));
        f->Status(QStringLiteral("Atualizando Saldos de Contas Gerenciais..."));
        {
            MsgStatusEscopo fecha;
            MsgStatus(QStringLiteral("Aguarde..."));
            PassaFalhaDoScript([] { GeraSaldosGerenciais([](const QString &t, int p) { MsgStatus(t, p); }); }, true);
        }
        f->Status(QString());
        Alo(QStringLiteral("Concluído."));
    });
    form.DefineScript(QStringLiteral("Button11"), [] {
        if (!pergunta(QStringLiteral("Esta instrução mudará o prefixo dos registros em Contas a Receber para \"BO\", caso haja boleto "
                                     "vinculado ao mesmo.\nA operação não poderá ser desfeita.\n\nDeseja continuar?")))
            return;
        int n = 0;
        {
            MsgStatusEscopo fecha;
            MsgStatus(QStringLiteral("Aguarde, em processo..."));
            PassaFalhaDoScript([&] { n = PrefixaReceberComBoleto(); });
        }
        Alo(QStringLiteral("Procedimento concluído com sucesso em ") + QString::number(n) + QStringLiteral(" registro(s)."));
    });

    // sales records
    form.DefineScript(QStringLiteral("Button1"), [status] {
        QString texto;
        if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Informe a data inicial para processamento:"), texto)) return;
        AtualizaSubtotaisVendai(DataDigitada(texto), status);
        Alo(QStringLiteral("Concluído."));
    });
    form.DefineScript(QStringLiteral("Button23"), [] {
        if (!pergunta(QStringLiteral("Confirma?"))) Abort();
        numaTransacaoSoComAviso([] { AjustaPromocoesDoDav(); });
    });
    form.DefineScript(QStringLiteral("Button7"), [status] {
        AtualizaVendasPeloDav(status);
        Alo(QStringLiteral("Concluído."));
    });
    form.DefineScript(QStringLiteral("btnAcertaComServ"), [] {
        // told at the end, also when a statement failed
        try {
            AcertaComissoesServico();
        } catch (...) {
            Alo(QStringLiteral("Finalizado!"));
            throw;
        }
        Alo(QStringLiteral("Finalizado!"));
    });

    // fiscal records
    form.DefineScript(QStringLiteral("Button2"), [] {
        ExigeSimplesNacional();
        if (!pergunta(QStringLiteral("Confirma?"))) Abort();
        numaTransacaoSoComAviso([] { ConverteCstParaCsosn(); });
    });
    form.DefineScript(QStringLiteral("Button4"), [] {
        PreencheCamposReducaoZ();
        Alo(QStringLiteral("Concluído."));
    });
    form.DefineScript(QStringLiteral("Button6"), [status] {
        if (!pergunta(QStringLiteral("Dados OK?"))) Abort();
        PassaFalhaDoScript([&] { RemoveCuponsDuplicados(status); });
        Alo(QStringLiteral("Concluído."));
    });

    // the purge of old data
    form.DefineScript(QStringLiteral("Button22"), [] { AbrirForm<TFormLimpaBanco>(0, true); });
}
