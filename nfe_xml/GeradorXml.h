// Builds an XML text tag by tag, formatting and checking every field by its
// kind and size and collecting one alert line per failed check instead of
// stopping. Optionally fills a pipe-separated TXT rendition from a layout.
#pragma once

#include "nfe_xml/nfTipos.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace nfe {

enum TnfTipoDado : uint8_t {
    tdTexto, tdInteiro, tdData, tdDataHora, tdDigitos, tdDec2, tdDec3, tdDec4, tdDec10, tdDec6, tdHora
};

// The value of one field: text, whole number, floating number, money or
// date-time, converted by the field's kind when it is written.
class TValorCampo
{
public:
    enum Tipo : uint8_t { Texto, Inteiro, Numero, Moeda, DataHora };
    TValorCampo(const QString &s) : tipo(Texto), texto(s) {}
    TValorCampo(const char *s) : tipo(Texto), texto(QString::fromUtf8(s)) {}
    TValorCampo(int i) : tipo(Inteiro), inteiro(i) {}
    TValorCampo(qint64 i) : tipo(Inteiro), inteiro(i) {}
    TValorCampo(double d) : tipo(Numero), numero(d) {}
    TValorCampo(Currency c) : tipo(Moeda), moeda(c) {}
    TValorCampo(const QDateTime &d) : tipo(DataHora), data(d) {}

    Tipo tipo;
    QString texto;
    qint64 inteiro = 0;
    double numero = 0;
    Currency moeda;
    QDateTime data;

    QString comoTexto() const;
    qint64 comoInteiro() const;      // raises ENFeErro for a text that is not a whole number
    QString comoDecimal10() const;   // "-123.4560000000"; raises for a text that is not a number
    QDateTime comoData() const;
};

class TGeradorXmlOpcoes
{
public:
    bool SomenteValidar = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    bool IdentarXML = false;
    int TamanhoIdentacao = 3;
    bool SuprimirDecimais = false;
    bool TagVaziaNoFormatoResumido = true;
    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    int NivelRecuo = 0;
};

class TGeradorXml
{
public:
    QString ArquivoFormatoXML;
    QString ArquivoFormatoTXT;
    QStringList LayoutArquivoTXT;
    QStringList ListaDeAlertas;
    // The alerts (also in ListaDeAlertas) of text fields holding a character
    // beyond Latin-1 (€, Ł, an emoji), which the layout's text pattern does
    // not accept and the XML cannot carry as typed.
    QStringList CaracteresRecusados;
    QString IDNivel;
    TGeradorXmlOpcoes Opcoes;

    // Lists of tag prefixes, each entry between "|": tags kept out of the
    // alert path, and tags that step the indentation back before writing.
    QString GruposForaDoCaminho;
    QString GruposSemRecuo;

    void GerarGrupo(const QString &tag, const QString &id, bool identar = true);
    void GerarCampo(TnfTipoDado tipo, const QString &id, const QString &tag, int min, int max, int ocorrencia,
                    const TValorCampo &valor, const QString &descricao = QString());
    void GerarCNPJouCPF(const QString &idCNPJ, const QString &idCPF, const QString &documento, int codigoPais);
    void AdicionarAlerta(const QString &id, const QString &tag, const QString &descricao, const QString &alerta);
    void GerarTexto(const QString &texto);
    bool GravarArquivo(const QString &arquivo, bool txt = false);

    void AbrirNivelTXT(const QString &id);
    void PreencherCampoTXT(const QString &tag, const QString &valor);
    void FinalizarArquivoTXT(const QString &chave);

    QString caminhoGrupos() const { return CaminhoGrupos; }

private:
    // the indentation before a line and the line's end, when indenting
    void inicioLinha();
    void fimLinha();
    QString CaminhoGrupos;
};

} // namespace nfe
