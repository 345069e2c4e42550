// tUtil: the base of the model, data-access and controller classes, with the
// helpers they share. The helpers are static so that code outside those
// classes calls them as tUtil::X.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class tUtil
{
public:
    virtual ~tUtil() = default;

    // Whole years from `data` to `hoje`.
    static int IdadeEmAnos(const QDate &data, const QDate &hoje = QDate::currentDate());
    // Embaralha with a numeric direction: 1 gives the stored form, 0 reads it back.
    static QString EmbaralhaTexto(const QString &texto, int direcao, int inicio = 0);
    // Deletes the file when present; no error when it is not.
    static bool ApagaArquivo(const QString &caminho);
    // Trimmed text to integer, 0 for an empty text; any other text that is not
    // a whole number throws EConversao.
    static int StrParaInt(const QString &texto);
    // The digits 0-9 of the trimmed text.
    static QString SoNumeros(const QString &texto);
    // Program and temporary folders with a trailing "/".
    static QString DiretorioAplicacao();
    static QString DiretorioTemp();
    // The on-line folder with a trailing "/"; when not configured shows
    // "PathOnLine não configurado.\nAplicação será encerrada." and ends the
    // program (EEncerraPrograma).
    static QString LerPathOnLine();
    // Rounded to N decimals through the decimal text, halves away from zero.
    // Both argument orders are in use.
    static double ArredondaDecimais(int decimais, double valor);
    static double ArredondaDecimais(double valor, int decimais);
    static Currency ArredondaDecimais(int decimais, Currency valor);
    static Currency ArredondaDecimais(Currency valor, int decimais);
    static QString FormataMilhar(int decimais, Currency valor);
    static QString IIfStr(bool condicao, const QString &a, const QString &b) { return condicao ? a : b; }
    static Currency IIfCurr(bool condicao, Currency a, Currency b) { return condicao ? a : b; }
    static int IIfInt(bool condicao, int a, int b) { return condicao ? a : b; }
    static QString LerConfig(const QString &chave);
    static bool ValidaCPFCNPJ(const QString &texto);
    // The reachability test of the network layer (InternetDisponivel).
    static bool VerificaConexaoInternet();
    // Warning box "Atenção", then the silent abort.
    [[noreturn]] static void MensagemAborta(const QString &texto);
    // Releases input held by the keyboard lock (LiberaEntrada), then an
    // information box captioned "Atenção"; the action goes on.
    static void MensagemInfo(const QString &texto);
    // The workstation's clock belongs to the system (NTP); the program never
    // sets it. Returns false and leaves the clock alone.
    static bool AjustaDataHoraSistema(const QDateTime &dataHora);
};
